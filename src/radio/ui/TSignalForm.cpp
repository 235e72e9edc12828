/*
 * Shows the sound card input as an envelope, a spectrum or a scrolling waterfall. While the window
 * is shown, the input pushes samples into feed(), which keeps only the newest kBlock of them. A
 * 100 ms timer calls step(), which turns that block into a spectrum and a new top waterfall row,
 * and then repaints. paintEvent() only draws whichever of these the current view needs. Hiding the
 * window stops both the timer and the listening.
 */
#include "radio/ui/TSignalForm.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "radio/AudioDevices.h"
#include "radio/SignalAnalysis.h"

namespace orvane {

namespace {
// The waterfall's scale: the noise floor black, 60 dB above it white through blue and yellow.
constexpr double kFloorDb = -90, kRangeDb = 70;
// Maps 0..255 through three bands of 85: black to blue, then blue to yellow, then yellow to white.
// For example, v = 100 gives (45, 45, 210) and v = 200 gives (255, 255, 90).
QRgb Heat(std::uint8_t v) {
    if (v < 85) return qRgb(0, 0, v * 3);
    if (v < 170) return qRgb((v - 85) * 3, (v - 85) * 3, 255 - (v - 85) * 3);
    return qRgb(255, 255, (v - 170) * 3);
}
const char* Caption(TSignalForm::View v) {
    switch (v) {
    case TSignalForm::View::Envelope: return "Signal - Envelope";
    case TSignalForm::View::Spectrum: return "Signal - Spectrum";
    case TSignalForm::View::Waterfall: return "Signal - Waterfall";
    }
    // Reached only for a value outside the three enumerators.
    return "Signal";
}
}  // namespace

TSignalForm::TSignalForm(AudioIn* input, QWidget* parent) : QWidget(parent, Qt::Window), input_(input) {
    setObjectName(QStringLiteral("SignalForm"));
    auto* layout = new QVBoxLayout(this);
    wait_ = new QLabel(QStringLiteral("Wait until file loading is finished ..."), this);
    wait_->setObjectName(QStringLiteral("WaitLabel"));
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("ProblemLabel"));
    problem_->setStyleSheet(QStringLiteral("color: red;"));
    problem_->hide();
    layout->addWidget(wait_);
    layout->addWidget(problem_);
    layout->addStretch();
    timer_ = new QTimer(this);
    // With 2048 samples at 8000 Hz (256 ms), steps every 100 ms overlap, so each sample is seen by
    // two or three spectra.
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, [this] {
        step();
        update();
    });
    resize(512, 256);
    showView(View::Spectrum);
}

TSignalForm::~TSignalForm() {
    // Also stops here in case the window is destroyed while still shown, when hideEvent may not
    // have run.
    if (input_) input_->stopListening();
}

void TSignalForm::showView(View view) {
    view_ = view;
    setWindowTitle(QString::fromLatin1(Caption(view)));
    update();
}

void TSignalForm::setLogsLoaded(bool loaded) { wait_->setVisible(!loaded); }

// Trimming from the front keeps the deque at kBlock samples at most, so step() and the envelope
// always use the newest audio.
void TSignalForm::feed(std::span<const float> samples) {
    samples_.insert(samples_.end(), samples.begin(), samples.end());
    while (samples_.size() > kBlock) samples_.pop_front();
}

void TSignalForm::step() {
    // Draws nothing new until a full block has arrived, which takes 256 ms after listening starts.
    if (samples_.size() < kBlock) return;
    const std::vector<float> block(samples_.begin(), samples_.end());
    spectrum_ = PowerSpectrumDb(block);
    const int w = std::max(1, width()), h = std::max(1, height());
    // resizeEvent nulls the image, and a null image has width 0, so the first step after a resize
    // rebuilds it black at the new size.
    if (waterfall_.width() != w || waterfall_.height() != h) {
        waterfall_ = QImage(w, h, QImage::Format_RGB32);
        waterfall_.fill(Qt::black);
    }
    // The newest row on top, the older ones move down by one.
    for (int y = h - 1; y > 0; --y)
        std::copy_n(reinterpret_cast<const QRgb*>(waterfall_.constScanLine(y - 1)), w, reinterpret_cast<QRgb*>(waterfall_.scanLine(y)));
    const std::vector<std::uint8_t> row = WaterfallRow(spectrum_, static_cast<std::size_t>(w), kFloorDb, kRangeDb);
    auto* top = reinterpret_cast<QRgb*>(waterfall_.scanLine(0));
    for (int x = 0; x < w; ++x) top[x] = Heat(row[static_cast<std::size_t>(x)]);
}

void TSignalForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const int w = width(), h = height();
    if (view_ == View::Waterfall) {
        if (!waterfall_.isNull()) p.drawImage(0, 0, waterfall_);
        return;
    }
    p.setPen(QColor(0, 255, 0));
    if (view_ == View::Envelope) {
        const std::vector<float> s(samples_.begin(), samples_.end());
        const auto env = Envelope(s, static_cast<std::size_t>(w));
        for (int x = 0; x < w && !s.empty(); ++x) {
            const auto& c = env[static_cast<std::size_t>(x)];
            // Maps each column's sample range from -1..1 onto the height: high = 1 lands at the
            // top and low = -1 at the bottom.
            p.drawLine(x, static_cast<int>((1 - c.high) * h / 2), x, static_cast<int>((1 - c.low) * h / 2));
        }
        return;
    }
    if (spectrum_.empty()) return;
    const std::vector<std::uint8_t> row = WaterfallRow(spectrum_, static_cast<std::size_t>(w), kFloorDb, kRangeDb);
    // Each column is a bar rising from the bottom. A row value of 255 fills the whole height and 0
    // draws nothing.
    for (int x = 0; x < w; ++x) p.drawLine(x, h, x, h - row[static_cast<std::size_t>(x)] * h / 255);
}

void TSignalForm::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Envelope"), this, [this] { showView(View::Envelope); });
    menu.addAction(QStringLiteral("Spectrum"), this, [this] { showView(View::Spectrum); });
    menu.addAction(QStringLiteral("Waterfall"), this, [this] { showView(View::Waterfall); });
    menu.exec(event->globalPos());
}

void TSignalForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The default text stays in place if input_ is null; listen() gets it by reference and may
    // overwrite it with its own reason.
    std::string error = std::string(audiomsg::kWaveInOpen) + "no sound input";
    const bool listening = input_ && input_->listen(kRate, [this](std::span<const float> s) { feed(s); }, error);
    problem_->setText(QString::fromStdString(error));
    problem_->setVisible(!listening);
    // The timer runs even when listening failed; step() then returns early because no samples
    // arrive.
    timer_->start();
}

void TSignalForm::hideEvent(QHideEvent* event) {
    // The timer stops before the input does, so no step runs against a stopped input.
    timer_->stop();
    if (input_) input_->stopListening();
    QWidget::hideEvent(event);
}

void TSignalForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    waterfall_ = QImage();
}

}  // namespace orvane
