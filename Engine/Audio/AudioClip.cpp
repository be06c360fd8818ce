/*
 * Builds a sound whose samples and rate are made valid once, in the constructor, so readers need
 * no checks.
 */
#include "Engine/Audio/AudioClip.h"

#include <cmath>
#include <utility>

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : _name(std::move(name)), _data(std::move(samples)), _frequency(frequency > 0 ? frequency : 22050) {
    for (float& s : _data) {
        // Must precede the clamp: NaN fails both comparisons and would pass through. Infinities
        // become silence, not full volume.
        if (!std::isfinite(s)) s = 0;
        s = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
    }
    _length = static_cast<float>(static_cast<double>(_data.size()) / _frequency);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                                   int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
}

}  // namespace eng
