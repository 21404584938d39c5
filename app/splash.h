#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

namespace orvanel {

class StretchedImage;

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

signals:
    void progressChanged(int position);

private:
    StretchedImage *m_image1;
    QLabel *m_lb_premt;
    QProgressBar *m_pgB;
};

} // namespace orvanel
