/*
 * Checks the easing curves through evaluate(), which maps a progress t to an eased value. A
 * table-driven test pins both ends and the midpoint of each listed curve, and separate tests cover
 * the approach to 1, the overshoot of OutBack, input outside 0 to 1, and the default curve.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine::tween;

namespace {

struct EaseCase {
  Ease ease;
  // In and Out partners mirror each other, so their midpoints add up to 1: InQuad gives 0.5 * 0.5
  // = 0.25 and OutQuad 0.75.
  float half;  // value at t = 0.5
};

// Reference values of the standard curves at the midpoint.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, EndsArePinnedAndMidpointMatches) {
  const EaseCase c = GetParam();
  // Exact equality, because some formulas miss their ends: 2^(10(t - 1)) for InExpo is about 0.001
  // at t = 0, not 0.
  EXPECT_EQ(evaluate(c.ease, 0.f), 0.f);
  EXPECT_EQ(evaluate(c.ease, 1.f), 1.f);
  EXPECT_NEAR(evaluate(c.ease, 0.5f), c.half, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Ease, EaseTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(name(p.param.ease)); });

TEST(Ease, OutTypesApproachTheEndContinuously) {
  // A curve whose closed form misses 1 shows a jump just before the pinned end.
  for (Ease e : {Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::InOutBounce, Ease::OutExpo, Ease::OutElastic})
    EXPECT_NEAR(evaluate(e, 0.9999f), 1.f, 2e-3f) << name(e);
}

TEST(Ease, OutBackOvershootsThenSettles) {
  // OutBack peaks near 1.10, so the bounds accept about 10% overshoot and reject a curve without
  // any.
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, evaluate(Ease::OutBack, static_cast<float>(i) / 100.f));
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(peak, 1.15f);
}

TEST(Ease, OutsideTheRangeIsClamped) {
  // Unclamped, the formulas would give -1.25 here and about 14.8 on the next line.
  EXPECT_EQ(evaluate(Ease::OutQuad, -0.5f), 0.f);
  EXPECT_EQ(evaluate(Ease::InBack, 2.f), 1.f);
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
