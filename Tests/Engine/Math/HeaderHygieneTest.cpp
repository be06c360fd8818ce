// The math headers must stay cheap to include: no glm behind Math.h.
#include "Engine/Math/Math.h"

#if defined(GLM_VERSION) || defined(GLM_SETUP_INCLUDED)
#error "Engine/Math/Math.h must not pull in glm"
#endif

#include <gtest/gtest.h>

TEST(MathHeaders, StayFreeOfGlm) {
    SUCCEED();
}
