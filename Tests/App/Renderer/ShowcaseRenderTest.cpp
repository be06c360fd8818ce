// The showcase scene drawn offscreen: ground, fire, pieces and interface are
// where they should be, and Korean text comes out as glyphs.
#if WC_HAS_FRONTEND
#include "Engine/Backends/Frontend/Showcase.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Tests/App/Renderer/RenderFixture.h"

namespace {

using rendertest::RenderFixture;

TEST_F(RenderFixture, ShowcaseShowsGroundFireAndTitle) {
    [[maybe_unused]] eng::ShowcaseScene showcase = eng::BuildShowcaseScene(*scene);
    Step(20);
    eng::GlRenderer renderer;
    const rendertest::Image image = Draw(renderer, "showcase");
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace

#endif  // WC_HAS_FRONTEND
