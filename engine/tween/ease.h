#pragma once
// Easing curves: progress 0..1 in, eased progress out. Every curve maps 0 to 0 and 1 to 1 exactly;
// Back and Elastic overshoot in between.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of t; t is clamped to [0, 1].
float evaluate(Ease ease, float t);

std::string_view toString(Ease ease);
/// Parses a name as toString writes it ("OutQuad"); false when unknown.
bool parseEase(std::string_view name, Ease& out);

}  // namespace engine
