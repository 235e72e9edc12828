// "Signal": the sound card's input as envelope, spectrum or waterfall, chosen from the popup
// menu (and the main menu's "Signal" entries). The samples come from the input while the window
// is shown; the drawing is computed by the signal analysis of the radio module.
#pragma once

#include <QImage>
#include <QWidget>

#include <deque>
#include <span>
#include <vector>

class QLabel;
class QTimer;

namespace orvane {

class AudioIn;

class TSignalForm final : public QWidget {
public:
    enum class View { Envelope, Spectrum, Waterfall };
    static constexpr std::size_t kBlock = 2048;  // samples per spectrum
    static constexpr std::uint32_t kRate = 8000;  // enough for a 3 kHz audio channel

    // input may be null (no sound card): the window then says so.
    explicit TSignalForm(AudioIn* input, QWidget* parent = nullptr);
    ~TSignalForm() override;

    void showView(View view);
    View view() const { return view_; }
    // "Wait until file loading is finished ..." until the logs are loaded.
    void setLogsLoaded(bool loaded);
    // Samples (mono, -1..1, at kRate) as the input delivers them.
    void feed(std::span<const float> samples);
    // One drawing step: the newest block into the spectrum and a waterfall row.
    void step();

    const QImage& waterfall() const { return waterfall_; }
    const std::vector<double>& spectrum() const { return spectrum_; }
    QLabel* waitLabel() const { return wait_; }
    QLabel* problemLabel() const { return problem_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AudioIn* input_;
    View view_ = View::Spectrum;
    std::deque<float> samples_;
    std::vector<double> spectrum_;
    QImage waterfall_;
    QTimer* timer_;
    QLabel* wait_;
    QLabel* problem_;
};

}  // namespace orvane
