#pragma once
// A sound: mono float samples at a sample rate. Immutable once made, shared
// between sources as std::shared_ptr<const AudioClip>.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // Samples are clamped to -1..1; a non-positive frequency becomes 22050.
    AudioClip(std::string name, std::vector<float> samples, int frequency);
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int frequency);

    const std::string& name() const { return _name; }
    // Seconds of sound at normal pitch.
    float length() const { return _length; }
    // Number of sample frames, and the samples themselves.
    int samples() const { return static_cast<int>(_data.size()); }
    const std::vector<float>& data() const { return _data; }
    // Samples per second.
    int frequency() const { return _frequency; }

private:
    std::string _name;
    std::vector<float> _data;
    int _frequency;
    float _length;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
