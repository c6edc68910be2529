// The coupling capacitor of the card's output: a first-order high-pass at a few hertz, which
// takes away the DC offset the chips' and the DAC's output carries, as a real card's does.
#pragma once

#include <cmath>
#include <numbers>

namespace sirvane {

class DcBlocker {
 public:
  static constexpr double kCornerHz = 5;

  explicit DcBlocker(int sampleRateHz) : pole_(std::exp(-2 * std::numbers::pi * kCornerHz / sampleRateHz)) {}

  double Pass(double in) {
    out_ = in - in_ + pole_ * out_;
    in_ = in;
    return out_;
  }

  // Silent in and out: the filter passes a silent block as silence.
  bool AtRest() const { return in_ == 0 && std::abs(out_) < 0.5; }

 private:
  double pole_;
  double in_ = 0;
  double out_ = 0;
};

}  // namespace sirvane
