#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

namespace orvanel {

class StretchedImage;
struct FetchProgress;

// The loading splash shown while the index loads. No event loop runs during
// the load, so the bar repaints itself each time it advances.
class TFCHX : public QWidget {
    Q_OBJECT
public:
    static constexpr int kProgressMaximum = 20;

    explicit TFCHX(QWidget *parent = nullptr);

    // Shows the splash centred and paints it at once.
    void showNow();
    void AdvanceProgress(int n);
    int position() const;
    // The line under the picture while a fetch waits: says when the server
    // is slow, back to the loading text once bytes flow again.
    void setStatus(const FetchProgress &progress);
    QString status() const;

signals:
    void progressChanged(int position);
    void statusChanged(const QString &text);

private:
    StretchedImage *m_image1;
    QLabel *m_lb_premt;
    QProgressBar *m_pgB;
};

} // namespace orvanel
