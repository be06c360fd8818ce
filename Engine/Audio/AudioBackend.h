#pragma once
// Where sound goes: OpenAL, a null device, or a recorder for tests.
namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
};

}  // namespace eng
