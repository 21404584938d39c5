#!/usr/bin/env bash
# Installs, builds and runs every test; then the layers without a web engine
# again under AddressSanitizer and UBSan, and a short run of each fuzz target.
# Fails when any part fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

status=0
(cd "$root/build" && ctest --output-on-failure --timeout 900) || status=1

"$root/scripts/sanitize.sh" || status=1
"$root/scripts/fuzz.sh" 30 || status=1

exit $status
