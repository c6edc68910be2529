// The coupling capacitors of the card's output and the amplifier's input: a second-order
// (Butterworth) high-pass at 10 Hz, which takes away the DC offset the chips' and the DAC's
// output carries and the slow swings of the chips' mean at every note (FM makes a sideband at
// 0 Hz). At 20 Hz it is 0.26 dB down, as one capacitor of 5 Hz is; above, it is flatter.
#pragma once

#include <cmath>
#include <numbers>

namespace sirvane {

class DcBlocker {
 public:
  static constexpr double kCornerHz = 10;

  explicit DcBlocker(int sampleRateHz) {
    const double w = 2 * std::numbers::pi * kCornerHz / sampleRateHz;
    const double alpha = std::sin(w) / std::numbers::sqrt2;  // a quality of 1/sqrt(2): Butterworth
    const double a0 = 1 + alpha;
    b0_ = (1 + std::cos(w)) / 2 / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }

  // The bilinear transform's coefficients b0, -2 b0, b0: a constant input gives exactly 0.
  double Pass(double in) {
    const double out = b0_ * (in - 2 * in1_ + in2_) - a1_ * out1_ - a2_ * out2_;
    in2_ = in1_;
    in1_ = in;
    out2_ = out1_;
    out1_ = out;
    return out;
  }

  // Silent in and out: the filter passes a silent block as silence.
  bool AtRest() const { return in1_ == 0 && in2_ == 0 && std::abs(out1_) < 0.5 && std::abs(out2_) < 0.5; }

 private:
  double b0_ = 0, a1_ = 0, a2_ = 0;
  double in1_ = 0, in2_ = 0, out1_ = 0, out2_ = 0;
};

}  // namespace sirvane
