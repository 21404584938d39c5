#!/usr/bin/python3
"""The running program as a screen reader sees it, through AT-SPI (pyatspi,
the interface Orca reads), with the keys a user presses (xdotool, under the
window manager): names and roles of the controls, the lists' labels, the
pages' content, the Tab order of both screens and the window's keys.

Run by accessibility_check.sh inside a D-Bus session with the accessibility
bus, under Xvfb and openbox, once the program has been started. Prints one
line per check and exits 1 when any fails."""

import subprocess
import sys
import time

import pyatspi

FAILURES = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        FAILURES.append(what)


def wait_for(what, test, seconds=60.0):
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            value = test()
        except Exception:  # the tree changes under our feet while pages load
            value = None
        if value:
            return value
        time.sleep(0.25)
    check(False, "waited in vain for " + what)
    return None


def role(acc):
    return acc.getRoleName()


def states(acc):
    return acc.getState()


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


# Roles whose insides are items, not controls (a list's entries, a page's
# text, the tabs of a tab bar): walked apart.
OPAQUE = {"combo box", "document web", "list", "page tab list", "table", "tree table"}


def walk(acc, showing_only=True):
    """Every object under acc that is on screen, the opaque ones included
    but not their insides."""
    for child in children(acc):
        try:
            st = states(child)
        except Exception:
            continue
        if showing_only and not st.contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        if role(child) not in OPAQUE:
            yield from walk(child, showing_only)


def descendants(acc, limit=4000):
    out, todo = [], [acc]
    while todo and len(out) < limit:
        node = todo.pop()
        for child in children(node):
            out.append(child)
            todo.append(child)
    return out


def labelled_by(acc):
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                target = relation.getTarget(i)
                if target is not None and target.name.strip():
                    return target.name
    return None


def spoken_name(acc):
    """What a screen reader gives as the control's name: a list's label
    (without its colon), else its name."""
    if role(acc) == "combo box":
        label = labelled_by(acc)
        return label.rstrip(" :").strip() if label else ""
    return acc.name.strip()


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == "Orvanel":
            return app
    return None


def main_window(app):
    for child in children(app):
        if child.name == "ORVANEL" and states(child).contains(pyatspi.STATE_SHOWING):
            return child
    return None


def find(root, role_name, name):
    for acc in walk(root):
        if role(acc) == role_name and (name is None or spoken_name(acc) == name):
            return acc
    return None


def focused_stop(window):
    """The control that has the keyboard: a Qt widget in focus, not the
    browser's documents (which all call themselves focused) nor the
    unnamed panels around a focused widget."""
    found = []
    for acc in walk(window):
        st = states(acc)
        if not st.contains(pyatspi.STATE_FOCUSED):
            continue
        if role(acc) == "document web" or (role(acc) == "filler" and not acc.name):
            continue
        found.append(acc)
    return found[-1] if found else None


def stop_name(acc):
    if acc is None:
        return "(nothing)"
    if role(acc) == "page tab list":
        return "onglets"
    if role(acc) in ("image", "label") and acc.name.startswith("Registre"):
        return "miniature"
    return spoken_name(acc)


def every_control_named(window, screen):
    """Every control on screen that takes the focus has a name (a list, by
    its label relation) and a role a screen reader knows."""
    known = {"push button", "combo box", "page tab list", "filler", "text", "image", "label",
             "list", "scroll pane"}
    for acc in walk(window):
        if not states(acc).contains(pyatspi.STATE_FOCUSABLE) or role(acc) == "document web":
            continue
        if role(acc) == "filler" and not acc.name:
            continue  # a panel that passes the focus on
        check(role(acc) in known and bool(spoken_name(acc)),
              "%s: the %s %r has a name" % (screen, role(acc), spoken_name(acc)))
        if role(acc) == "combo box":
            check(labelled_by(acc) is not None,
                  "%s: the list %r has a label relation" % (screen, acc.name))


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=False)
        time.sleep(0.35)


def current_stop(window):
    return stop_name(wait_for("a focused control", lambda: focused_stop(window), 5))


def tab_cycle(window, start, limit=60):
    """The stops Tab goes through from start until it comes back to it; a
    page's own links count as one stop (its pane)."""
    stops = [current_stop(window)]
    if stops[0] != start:
        return stops
    for _ in range(limit):
        keys("Tab")
        name = current_stop(window)
        if name == start:
            return stops
        if name != stops[-1]:
            stops.append(name)
    return stops + ["(never came back)"]


def main():
    app = wait_for("the program on the accessibility bus", program, 90)
    if app is None:
        return 1
    window = wait_for("the main window", lambda: main_window(app), 60)
    if window is None:
        return 1

    # The register page on show, with its content exposed.
    def register_document():
        pane = find(window, "filler", "Page du registre")
        if pane is None:
            return None
        for acc in descendants(pane, 50):
            if role(acc) == "document web" and acc.name:
                return acc
        return None

    document = wait_for("the register page's content", register_document, 60)
    if document is not None:
        texts = [a.name for a in descendants(document) if a.name]
        headings = [a for a in descendants(document) if role(a) == "heading"]
        check(bool(headings), "the register page exposes its heading (%s)" % document.name)
        check(len(texts) >= 20, "the register page exposes its names (%d texts)" % len(texts))

    subprocess.run(["xdotool", "search", "--sync", "--name", "^ORVANEL$", "windowactivate",
                    "--sync"], check=False)
    time.sleep(1.0)

    # Names and roles of every control that takes the focus; lists labelled.
    expected = {
        ("push button", "Régions / Registres / Noms"), ("push button", "Classements"),
        ("push button", "Personnes morales"), ("push button", "Rechercher"),
        ("push button", "Affichage planche"), ("push button", "Prec"), ("push button", "Suiv"),
        ("push button", "Page suivante"), ("push button", "Page précédente"),
        ("combo box", "Région"), ("combo box", "Registre"), ("combo box", "Nom"),
        ("page tab list", None), ("filler", "Page du registre"), ("filler", "Base alphabétique"),
    }
    for role_name, name in sorted(expected, key=str):
        check(find(window, role_name, name) is not None,
              "a %s named %r on the selection screen" % (role_name, name))
    every_control_named(window, "selection screen")

    # Tab order of the selection screen, from the names view's first list.
    check(current_stop(window) == "Région", "the keyboard starts on the list Région")
    selection = ["Région", "Registre", "Nom", "Page suivante", "Page du registre", "onglets",
                 "Prec", "Suiv", "Base alphabétique", "Régions / Registres / Noms",
                 "Classements", "Personnes morales", "Rechercher", "Affichage planche"]
    cycle = tab_cycle(window, "Région")
    check(cycle == selection, "Tab on the selection screen: %s" % " > ".join(cycle))

    # The keys: the views, the pages, the tabs, the keys' list, the search.
    keys("alt+3")
    check(current_stop(window) == "Communauté", "Alt+3: the legal persons, on their first list")
    keys("alt+2")
    check(current_stop(window) == "Classe", "Alt+2: the classes, on their first list")
    keys("alt+1")
    check(current_stop(window) == "Région", "Alt+1: the names, on their first list")
    keys("alt+Right")
    check(wait_for("page 2 of the register", lambda: "2" in register_document().name, 20)
          is not None, "Alt+Right: the register's next page")
    keys("ctrl+Tab")
    check(wait_for("the armorials' pane", lambda: find(window, "filler", "Armoriaux"), 5)
          is not None and find(window, "filler", "Base alphabétique") is None,
          "Ctrl+Tab: the next tab, the armorials")
    keys("ctrl+shift+Tab")
    check(wait_for("the alphabetical base's pane",
                   lambda: find(window, "filler", "Base alphabétique"), 5) is not None,
          "Ctrl+Shift+Tab: back to the alphabetical base")
    keys("F1")
    help_shown = wait_for("the keys' list", lambda: any(
        c.name == "Raccourcis clavier" and states(c).contains(pyatspi.STATE_SHOWING)
        for c in children(app)), 10)
    check(bool(help_shown), "F1: the keys' list, titled 'Raccourcis clavier'")
    keys("Escape")
    time.sleep(0.5)
    keys("ctrl+f")
    field = wait_for("the search field", lambda: focused_stop(window), 5)
    check(field is not None and role(field) == "text" and field.name == "Rechercher",
          "Ctrl+F: the search field, focused")
    keys("Escape")

    # F8: the plate screen, then its Tab order.
    keys("F8")
    time.sleep(2.0)
    check(current_stop(window) == "Région", "F8: the plate screen, on its first list")
    plates = ["Région", "Registre", "Noms", "Nombre moyen de lignes", "Page suivante",
              "Description de la planche", "miniature", "Régions / Registres / Noms",
              "Classements", "Personnes morales", "Rechercher", "Retour"]
    cycle = tab_cycle(window, "Région")
    check(cycle == plates, "Tab on the plate screen: %s" % " > ".join(cycle))
    every_control_named(window, "plate screen")
    for role_name, name in [("combo box", "Région"), ("combo box", "Noms"),
                            ("combo box", "Nombre moyen de lignes"), ("push button", "Retour"),
                            ("text", "Description de la planche")]:
        check(find(window, role_name, name) is not None,
              "a %s named %r on the plate screen" % (role_name, name))
    keys("alt+2")
    lower = [spoken_name(a) for a in walk(window) if role(a) == "combo box"]
    check(all(n in lower for n in ("Classe", "Sous-classe", "Champ", "Tri 1")),
          "the plate screen's class lists are labelled by level: %s" % lower)
    keys("F8")
    time.sleep(1.0)
    check(current_stop(window) == "Région", "F8 again: back on the selection screen")

    print("%d failure(s)" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
