// The renderer drawing real frames into a hidden window (SDL's offscreen driver, no display),
// read back and checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/render/compiler_pages.h"
#include "app/render/renderer.h"
#include "app/render/screenshot.h"
#include "app/render/sprite_art.h"
#include "app/render/texture.h"
#include "app/render/window.h"
#include "tests/app/render/test_scene.h"

namespace mordane
{
namespace
{

// The pixel positions written out in the tests, and ToPixel, hold for this size only.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The average colour of a patch of the picture and how much its grey value varies, so a flat patch
// gives a deviation near 0.
struct Area
{
    Vector3 mean;
    float deviation;
};

Area Sample(const RgbaImage& image, int cx, int cy, int radius)
{
    Vector3 sum(0.0f);
    float squares = 0.0f;
    int n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
    {
        for (int x = cx - radius; x <= cx + radius; ++x)
        {
            // Past the border the edge pixel is read again, so a patch near the edge still has its
            // full count: radius 4 gives 9 x 9 = 81 samples.
            const Color c = image.Get(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
            sum += Vector3(c.r, c.g, c.b);
            const float grey = (c.r + c.g + c.b) / 3.0f;
            squares += grey * grey;
            ++n;
        }
    }
    const Vector3 mean = sum / static_cast<float>(n);
    const float grey = (mean.x + mean.y + mean.z) / 3.0f;
    // The max keeps rounding from putting a tiny negative number under the root when the patch is
    // flat.
    return {mean, std::sqrt(std::max(squares / static_cast<float>(n) - grey * grey, 0.0f))};
}

bool Near(const Color& c, const Color& want, float tolerance)
{
    // Alpha is not compared; the tolerance holds for each channel by itself.
    return std::fabs(c.r - want.r) <= tolerance && std::fabs(c.g - want.g) <= tolerance &&
           std::fabs(c.b - want.b) <= tolerance;
}

// Where a world point lands in the picture (top-left origin).
glm::ivec2 ToPixel(const FrameDesc& frame, const Vector3& p)
{
    // An aspect of 0 in the frame stands for the window's own, 16:9, so the point is projected as
    // the frame asks.
    const float aspect = frame.camera.aspect > 0.0f ? frame.camera.aspect : static_cast<float>(kWidth) / kHeight;
    const RenderView view = RenderView::FromCamera(frame.camera, aspect);
    const Vector4 clip = view.viewProjection * Vector4(p, 1.0f);
    const Vector3 ndc = Vector3(clip) / clip.w;
    // The y axis is flipped because picture rows count downwards: the centre of the view gives
    // (640, 360) and its top edge gives row 0. The point must be in front of the camera, or the
    // division by w gives a false place.
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
            static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
}

std::string OutputPath(const std::string& name)
{
    // Pictures for a person to look at after a run; never beside the sources.
    return ::testing::TempDir() + name;
}

// One window and one renderer serve all tests of this fixture. What a test changes in them, such
// as the quality level or a registered sprite, is still there for the next one, so tests must not
// count on a fresh renderer.
class RendererTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        // The final 0 leaves a driver already chosen in the environment alone. It has to be set
        // before the window is created, because SDL reads it when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowDesc desc;
        desc.width = kWidth;
        desc.height = kHeight;
        desc.hidden = true;
        desc.vsync = false;
        desc.title = "renderer test";
        // The static member takes over ownership from the unique_ptr; TearDownTestSuite deletes
        // it.
        window_ = Window::Create(desc, setupError_).release();
        if (window_ == nullptr)
        {
            // Leaves renderer_ null, so SetUp fails each test with the stored reason instead of
            // running it without a context.
            return;
        }
        renderer_ = new Renderer();
        if (!renderer_->Init({GlApi::Desktop, 4, 256, true}, setupError_))
        {
            delete renderer_;
            renderer_ = nullptr;
        }
    }

    static void TearDownTestSuite()
    {
        if (renderer_ != nullptr)
        {
            // Shut down while the window still exists, since the renderer's GL objects belong to
            // the window's context.
            renderer_->Shutdown();
            delete renderer_;
            renderer_ = nullptr;
        }
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(renderer_, nullptr) << setupError_;
        // Tests lower and raise the level, so each one starts from the same level whatever ran
        // before it.
        renderer_->SetQuality(4);
    }

    RgbaImage Draw(const FrameDesc& frame)
    {
        const PixelSize size = window_->drawableSize();
        // A drawable of any other size would shift the pixel positions the tests read.
        EXPECT_EQ(size.width, kWidth);
        EXPECT_EQ(size.height, kHeight);
        renderer_->Render(frame, size);
        // An error raised by a GL call is kept until it is asked for, so one check after the frame
        // covers the whole of Render.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        RgbaImage image;
        renderer_->ReadPixels(image);
        return image;
    }

    static FrameDesc UiOnly()
    {
        // With no camera there is no 3D scene, and on black any bright pixel has to come from a UI
        // element.
        FrameDesc frame;
        frame.hasCamera = false;
        frame.clearColor = Color::Black();
        return frame;
    }

    static UiDraw Quad(const UiRect& rect, const Color& color, SpriteId sprite = kNoSprite)
    {
        UiDraw d;
        d.kind = UiKind::Quad;
        d.rect = rect;
        d.color = color;
        d.sprite = sprite;
        return d;
    }

    static inline Window* window_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
    static inline std::string setupError_;
};

TEST_F(RendererTest, YardShowsSkyMaterialsTextAndAHalfFilledBar)
{
    FrameDesc frame;
    testing_scenes::BuildMaterialYard(frame);
    const Color barColor(0.1f, 0.9f, 0.2f);
    // The bar spans x from 40 to 280, so half of it ends at 160. The checks below read 150 and
    // 170, ten pixels to either side of the cut.
    UiDraw bar = Quad({40, 40, 240, 36}, barColor);
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    frame.ui.push_back(bar);
    const UiRect labelRect{40, 100, 600, 60};
    UiDraw label;
    label.kind = UiKind::Text;
    label.rect = labelRect;
    label.text = "CHECKPOINT REACHED";
    label.fontSize = 34;
    label.bold = true;
    label.color = Color(1.0f, 0.85f, 0.2f);
    label.shadowOffset = 2.0f;
    // Has to be the last element added, because the comparison further down takes it off again
    // with pop_back.
    frame.ui.push_back(label);

    const RgbaImage image = Draw(frame);
    std::string error;
    ASSERT_TRUE(renderer_->SaveScreenshot(OutputPath("render_yard.png"), error)) << error;

    // Not blank: the whole picture varies.
    EXPECT_GT(Sample(image, kWidth / 2, kHeight / 2, 300).deviation, 0.05f);

    // The top of the picture is sky: bright and blue, the sky's top colour showing through.
    const Area sky = Sample(image, kWidth - 60, 6, 5);
    EXPECT_GT(sky.mean.z, sky.mean.x + 0.12f);
    EXPECT_GT(sky.mean.z, 0.5f);
    EXPECT_LT(sky.deviation, 0.02f);

    // The bar's left half is its colour, its right half is not.
    EXPECT_TRUE(Near(image.Get(60, 58), barColor, 0.02f));
    EXPECT_TRUE(Near(image.Get(150, 58), barColor, 0.02f));
    EXPECT_FALSE(Near(image.Get(170, 58), barColor, 0.2f));
    EXPECT_FALSE(Near(image.Get(270, 58), barColor, 0.2f));

    // The label put letters into its rect: compare with the same frame without it.
    frame.ui.pop_back();
    const RgbaImage withoutLabel = Draw(frame);
    int changed = 0;
    int letterColored = 0;
    // The scan starts 40 pixels left of the label's rect and 10 above it, and ends 20 below, so
    // letters that spill out on those sides are found.
    for (int y = 90; y < 180; ++y)
    {
        for (int x = 0; x < 520; ++x)
        {
            const Color a = image.Get(x, y);
            const Color b = withoutLabel.Get(x, y);
            const bool differs = std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
            if (differs)
            {
                ++changed;
                // Three more pixels to the right and below leave room for the shadow, which is
                // offset by 2.
                const bool inside = x >= labelRect.x && x < labelRect.x + labelRect.width + 3 &&
                                    y >= labelRect.y && y < labelRect.y + labelRect.height + 3;
                EXPECT_TRUE(inside) << "text pixel outside its rect at " << x << "," << y;
            }
            letterColored += Near(a, label.color, 0.05f) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 800);
    EXPECT_GT(letterColored, 400);

    // Every material box looks different from every other: colour and texture detail.
    std::vector<Area> boxes;
    for (int i = 0; i < kRenderMaterialCount; ++i)
    {
        // Moves the aim from the middle of the box towards -Z, to the face the camera looks at.
        const glm::ivec2 p = ToPixel(frame, testing_scenes::MaterialBoxPosition(i) + Vector3(0, 0, -0.66f));
        // Radius 14 takes a patch of 29 x 29 pixels, enough for the grain to show up in the
        // deviation.
        boxes.push_back(Sample(image, p.x, p.y, 14));
    }
    for (int a = 0; a < kRenderMaterialCount; ++a)
    {
        for (int b = a + 1; b < kRenderMaterialCount; ++b)
        {
            // Colour distance and difference in contrast are added, so two boxes of like colour
            // still pass if their grain differs.
            const float difference = glm::length(boxes[a].mean - boxes[b].mean) +
                                     std::fabs(boxes[a].deviation - boxes[b].deviation);
            EXPECT_GT(difference, 0.03f) << RenderMaterialName(static_cast<RenderMaterial>(a)) << " vs "
                                         << RenderMaterialName(static_cast<RenderMaterial>(b));
        }
    }
    // The red-tinted plain box is red: the tint reaches the picture.
    EXPECT_GT(boxes[0].mean.x, boxes[0].mean.y + 0.2f);
    EXPECT_GT(renderer_->stats().meshesDrawn, kRenderMaterialCount);
}

TEST_F(RendererTest, FillMethodsCutTheImageFromTheirOrigin)
{
    struct Case
    {
        const char* name;
        FillMethod method;
        // Its meaning depends on the method: 0 and 1 are left and right for horizontal, bottom and
        // top for vertical. For radial, 0 is the bottom, 1 the right and 2 the top.
        int origin;
        bool clockwise;
        float amount;
        // Which quarters of the square should be lit.
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    // A radial quarter from the top, clockwise, sweeps from 12 to 3 o'clock and lights only the
    // top right. Three quarters from the right go 3, 6, 9, 12 and leave just the top right dark.
    const Case cases[] = {
        {"none ignores the amount", FillMethod::None, 0, true, 0.3f, true, true, true, true},
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.5f, true, false, true, false},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.5f, false, true, false, true},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, false, false, true, true},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, true, true, false, false},
        {"empty", FillMethod::Horizontal, 0, true, 0.0f, false, false, false, false},
        {"radial from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, false, true, false, false},
        {"radial from the top, counter-clockwise", FillMethod::Radial360, 2, false, 0.25f, true, false, false,
         false},
        {"radial from the bottom, half", FillMethod::Radial360, 0, true, 0.5f, true, false, true, false},
        {"radial from the right, three quarters", FillMethod::Radial360, 1, true, 0.75f, true, false, true,
         true},
        {"radial full", FillMethod::Radial360, 2, true, 1.0f, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameDesc frame = UiOnly();
        // The square runs from 100 to 300, so 150 and 250 are the middles of its quarters, 50
        // pixels from the nearest cut in the half and quarter cases.
        UiDraw d = Quad({100, 100, 200, 200}, Color::White());
        d.fill = c.method;
        d.fillOrigin = c.origin;
        d.fillClockwise = c.clockwise;
        d.fillAmount = c.amount;
        frame.ui.push_back(d);
        const RgbaImage image = Draw(frame);
        auto lit = [&](int x, int y) { return image.Get(x, y).r > 0.5f; };
        EXPECT_EQ(lit(150, 150), c.topLeft);
        EXPECT_EQ(lit(250, 150), c.topRight);
        EXPECT_EQ(lit(150, 250), c.bottomLeft);
        EXPECT_EQ(lit(250, 250), c.bottomRight);
        EXPECT_FALSE(lit(90, 90)); // nothing outside the rect
    }
}

TEST_F(RendererTest, ClipRectsSlicesRotationAndOrder)
{
    FrameDesc frame = UiOnly();
    // A scroll view's content reaches outside the view; only the part inside shows.
    UiDraw content = Quad({100, 100, 400, 100}, Color(0, 0, 1));
    content.clip = true;
    // The content spans x from 100 to 500 and the clip 150 to 350. Of the pixels read below, 200
    // is inside both, while 120 and 400 are in the content but clipped away.
    content.clipRect = {150, 80, 200, 200};
    frame.ui.push_back(content);
    // A wide button keeps its round corners: the border is not stretched.
    const SpriteId button = renderer_->sprites().Find(kSpriteRoundedButton);
    // Without the sprite the quad would be a plain rectangle and the corner checks would fail for
    // the wrong reason.
    ASSERT_NE(button, kNoSprite);
    UiDraw sliced = Quad({100, 300, 500, 80}, Color::White(), button);
    sliced.sliced = true;
    frame.ui.push_back(sliced);
    // A thin bar turned a quarter stands upright.
    UiDraw turned = Quad({700, 200, 200, 10}, Color(1, 0, 0));
    turned.rotation = 90.0f;
    frame.ui.push_back(turned);
    // Later elements cover earlier ones.
    frame.ui.push_back(Quad({700, 500, 100, 100}, Color(1, 0, 0)));
    frame.ui.push_back(Quad({750, 500, 100, 100}, Color(0, 1, 0)));
    const RgbaImage image = Draw(frame);

    EXPECT_LT(image.Get(120, 150).b, 0.1f);
    EXPECT_GT(image.Get(200, 150).b, 0.9f);
    EXPECT_LT(image.Get(400, 150).b, 0.1f);

    // One pixel in from the corner has to be empty, while the left edge at mid-height is filled. A
    // stretched picture would pull the corner out of shape, as the button is 500 wide and only 80
    // high.
    EXPECT_LT(image.Get(101, 301).r, 0.1f) << "corner stretched square";
    EXPECT_GT(image.Get(102, 340).r, 0.5f) << "left edge missing";
    EXPECT_GT(image.Get(350, 340).r, 0.5f);
    EXPECT_LT(image.Get(598, 378).r, 0.1f);

    EXPECT_GT(image.Get(800, 120).r, 0.9f); // now 10 wide and 200 tall around (800, 205)
    EXPECT_GT(image.Get(800, 290).r, 0.9f);
    // This pixel lies inside the bar as it was before turning, so it must be dark now.
    EXPECT_LT(image.Get(720, 205).r, 0.1f);

    EXPECT_GT(image.Get(720, 550).r, 0.9f);
    // The two squares overlap from x = 750 to 800; here the later, green one has to win.
    EXPECT_GT(image.Get(780, 550).g, 0.9f);
    EXPECT_LT(image.Get(780, 550).r, 0.1f);
}

TEST_F(RendererTest, QualityChangesScaleParticlesAndLights)
{
    // A dark yard lit by one explosion flash near the brick wall.
    FrameDesc frame;
    testing_scenes::BuildMaterialYard(frame);
    // With no sun, hardly any ambient and no fog, the brightness of the wall comes from the flash.
    frame.lighting.sunIntensity = 0.0f;
    frame.lighting.skyAmbient = Color(0.03f, 0.03f, 0.04f);
    frame.lighting.groundAmbient = Color(0.02f, 0.02f, 0.02f);
    frame.lighting.fog = false;
    const Vector3 flash(-4.0f, 2.0f, 6.2f);
    frame.lights.push_back({flash, Color(1.0f, 0.7f, 0.4f), 3.0f, 6.0f});
    // The billboards stand in five places 0.1 m apart, eight on each. Half size or fraction does
    // not matter here, only how many of the 40 get drawn.
    for (int i = 0; i < 40; ++i)
    {
        frame.billboards.push_back({flash + Vector3(static_cast<float>(i % 5) * 0.1f, 0, 0), 0.5f, 0.0f,
                                    Color(1, 0.6f, 0.2f, 0.3f), kNoSprite, BillboardBlend::Additive});
    }
    // Both points lie on the same plane at the same height; one is right by the flash and the
    // other 10 m to its side, so distance is what sets their brightness apart.
    const glm::ivec2 nearFlash = ToPixel(frame, {-4.0f, 3.0f, 6.79f});
    const glm::ivec2 farFromFlash = ToPixel(frame, {6.0f, 3.0f, 6.79f});

    renderer_->SetQuality(4);
    const RgbaImage full = Draw(frame);
    // Kept as a copy, because the next Draw writes new numbers into the renderer's stats.
    const RenderStats fine = renderer_->stats();
    renderer_->SetQuality(0);
    const RgbaImage fastest = Draw(frame);
    const RenderStats coarse = renderer_->stats();

    EXPECT_EQ(fine.sceneWidth, kWidth);
    EXPECT_EQ(coarse.sceneWidth, kWidth / 2);
    EXPECT_EQ(coarse.sceneHeight, kHeight / 2);
    EXPECT_EQ(fine.billboardsDrawn, 40);
    // The lowest level thins out the particles to fewer than half but must not drop them all.
    EXPECT_LT(coarse.billboardsDrawn, 20);
    EXPECT_GT(coarse.billboardsDrawn, 0);
    EXPECT_EQ(fine.pointLights, 1);
    EXPECT_EQ(coarse.pointLights, 0);

    const float litNear = Sample(full, nearFlash.x, nearFlash.y, 4).mean.x;
    EXPECT_GT(litNear, 0.25f);
    EXPECT_LT(Sample(full, farFromFlash.x, farFromFlash.y, 4).mean.x, 0.08f);
    // At level 0 no point light is used, so the wall beside the flash falls back to the faint
    // ambient.
    EXPECT_LT(Sample(fastest, nearFlash.x, nearFlash.y, 4).mean.x, litNear * 0.5f);

    // Multisampling gives the same picture, smoothed.
    renderer_->SetQuality(5);
    const RgbaImage smooth = Draw(frame);
    EXPECT_NEAR(Sample(smooth, nearFlash.x, nearFlash.y, 4).mean.x, litNear, 0.05f);
}

TEST_F(RendererTest, SunCastsShadowsFromMediumQualityUp)
{
    // A pillar on open sand with the sun low in the west (+X is east): its shadow falls east.
    FrameDesc frame;
    frame.hasCamera = true;
    frame.camera.position = {0.0f, 3.0f, -8.0f};
    frame.camera.rotation = Euler(15.0f, 0.0f, 0.0f);
    // The light goes 1 across for 0.8 down, so the 3 m pillar throws a shadow 3.75 m long, from
    // its side at x = 0.5 to about x = 4.25. The point at x = 2 is well inside it, and x = -2 is
    // on the sunny side.
    frame.lighting.sunDirection = {1.0f, -0.8f, 0.0f};
    frame.lighting.fog = false;
    frame.meshes.push_back(
        {RenderMesh::Plane, testing_scenes::Placed({0, 0, 0}, {4, 1, 4}), RenderMaterial::Sand, Color::White()});
    // Must stay the last mesh, since the loop below sets castShadows on the back of the list.
    testing_scenes::AddBox(frame, RenderMaterial::Concrete, {0, 1.5f, 0}, {1, 3, 1});
    const glm::ivec2 east = ToPixel(frame, {2.0f, 0.0f, 0.0f});
    const glm::ivec2 west = ToPixel(frame, {-2.0f, 0.0f, 0.0f});

    struct Case
    {
        int quality;
        bool pillarCasts;
        bool shadows;
    };
    // Level 1 draws no shadows at all. The last case keeps level 4 but stops the pillar from
    // casting, which shows that the dark patch is the pillar's shadow and nothing else.
    for (const Case c : {Case{1, true, false}, Case{2, true, true}, Case{4, true, true}, Case{4, false, false}})
    {
        SCOPED_TRACE(testing::Message() << "quality " << c.quality << (c.pillarCasts ? "" : ", pillar casts none"));
        renderer_->SetQuality(c.quality);
        frame.meshes.back().castShadows = c.pillarCasts;
        const RgbaImage image = Draw(frame);
        const float inShadow = glm::length(Sample(image, east.x, east.y, 3).mean);
        const float inSun = glm::length(Sample(image, west.x, west.y, 3).mean);
        if (c.shadows)
        {
            // Ambient light still reaches the shadow, so it is darker but not black.
            EXPECT_LT(inShadow, inSun * 0.7f);
            EXPECT_GT(renderer_->stats().shadowCasters, 0);
        }
        else
        {
            EXPECT_NEAR(inShadow, inSun, inSun * 0.1f);
            // With the pillar's flag off the count must be 0, so the sand it stands on must not be
            // counted as a caster either.
            EXPECT_EQ(renderer_->stats().shadowCasters, 0);
        }
    }
}

// While the sun's box stays put the casters that stand still are kept in a map of their own, drawn
// again only where some moved, came or went, and the rest drawn over a copy of it: whatever the
// frames before held, each frame must look exactly as it does drawn afresh.
TEST_F(RendererTest, KeptShadowMapShowsEachFrameAsIfDrawnAfresh)
{
    FrameDesc yard;
    testing_scenes::BuildMaterialYard(yard);
    yard.lighting.sunDirection = {1.0f, -0.8f, 0.3f};
    const std::size_t walker = yard.meshes.size();
    yard.meshes.push_back({RenderMesh::Capsule,
                           testing_scenes::Placed({-2.0f, 1.0f, -2.0f}, {0.6f, 1.0f, 0.6f}),
                           RenderMaterial::Plain, Color(0.3f, 0.4f, 0.8f)});
    FrameDesc stepped = yard;
    stepped.meshes[walker].model[3] += Vector4(0.4f, 0.0f, 0.0f, 0.0f);
    FrameDesc gone = yard;
    gone.meshes.erase(gone.meshes.begin() + static_cast<std::ptrdiff_t>(walker));
    FrameDesc shadowless = yard;
    shadowless.meshes[walker].castShadows = false;
    FrameDesc empty = yard;
    empty.meshes.clear();
    // People who keep moving are drawn over the still map each frame; the rest are kept in it
    // once they have stood for a while. `before` is drawn `beforeFrames` times, then `after`
    // `afterFrames` times.
    constexpr int kLongStand = 40;
    struct Case
    {
        const char* name;
        const FrameDesc& before;
        int beforeFrames;
        const FrameDesc& after;
        int afterFrames;
        int movers;                       // drawn over the still map in the last frame
        double redrawnBelow = 0.25;       // of the still map: only around the person, if anywhere
        const FrameDesc* start = nullptr; // drawn first, when `before` is not where it starts
    };
    const Case cases[] = {
        {"nothing moves", yard, 1, yard, 1, 0},
        {"a person steps", yard, 1, stepped, 1, 1},
        {"a person goes", yard, 1, gone, 1, 0},
        {"a person comes", gone, 1, yard, 1, 1},
        {"a caster stops casting", yard, 1, shadowless, 1, 0},
        {"a person who stood a while steps", yard, kLongStand, stepped, 1, 1},
        {"a person who stood a while goes", yard, kLongStand, gone, 1, 0},
        {"a person who came stands a while", gone, 1, yard, kLongStand, 0},
        {"a person passes by", yard, 1, gone, 1, 0, 0.25, &gone},
        {"everything goes", yard, kLongStand, empty, 1, 0, 1.01},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Low quality has no shadows: the next Medium frame draws the whole map.
        renderer_->SetQuality(1);
        Draw(c.after);
        renderer_->SetQuality(2);
        const RgbaImage fresh = Draw(c.after);
        renderer_->SetQuality(1);
        Draw(c.before);
        renderer_->SetQuality(2);
        if (c.start != nullptr)
        {
            Draw(*c.start);
        }
        for (int i = 0; i < c.beforeFrames; ++i)
        {
            Draw(c.before);
        }
        RgbaImage kept;
        for (int i = 0; i < c.afterFrames; ++i)
        {
            kept = Draw(c.after);
        }
        EXPECT_TRUE(kept.rgba == fresh.rgba);
        EXPECT_LT(renderer_->stats().shadowRedrawn, c.redrawnBelow);
        EXPECT_EQ(renderer_->stats().shadowMovers, c.movers);
    }
}

// A held gun straight ahead at eye height, its back face (what the camera sees) at `kGunFace`.
const Vector3 kGunFace{0.0f, 1.6f, 0.4f};
FrameDesc HeldGunFrame()
{
    FrameDesc frame;
    frame.hasCamera = true;
    frame.camera.position = {0.0f, 1.6f, 0.0f};
    // The wall test puts things as close as 0.29 m, which must lie beyond the near plane to be
    // drawn at all.
    frame.camera.nearClip = 0.05f;
    frame.drawSky = false;
    frame.lighting.fog = false;
    // Centred at z = 0.7 and 0.6 deep, the box runs from 0.4 to 1.0, so its near face is at
    // kGunFace. The two have to be changed together.
    testing_scenes::AddBox(frame, RenderMaterial::Plain, {0.0f, 1.6f, 0.7f}, {0.1f, 0.1f, 0.6f}, 0.0f,
                           Color::White());
    frame.meshes.back().viewModel = true;
    return frame;
}

TEST_F(RendererTest, HeldWeaponShowsThroughAWallAndTakesNoShadow)
{
    // A wall a hand's width ahead, the gun beyond it; the sun comes from behind the camera, so
    // the wall would put the gun in shadow.
    FrameDesc frame = HeldGunFrame();
    frame.lighting.sunDirection = {0.0f, -0.5f, 1.0f};
    const Color red(0.9f, 0.1f, 0.1f);
    // The wall fills z from 0.29 to 0.31, in front of the gun at 0.4, so ordinary depth testing
    // would show red here. It is added last because pop_back takes it away again.
    testing_scenes::AddBox(frame, RenderMaterial::Plain, {0.0f, 1.6f, 0.3f}, {4.0f, 4.0f, 0.02f}, 0.0f, red);
    const glm::ivec2 gun = ToPixel(frame, kGunFace);

    const Vector3 inFront = Sample(Draw(frame), gun.x, gun.y, 2).mean;
    // Not red means that the gun is seen through the wall.
    EXPECT_FALSE(Near(Color(inFront.x, inFront.y, inFront.z), red, 0.2f));
    frame.meshes.pop_back(); // the wall
    const Vector3 inTheOpen = Sample(Draw(frame), gun.x, gun.y, 2).mean;
    // The same brightness with and without the wall means that the wall's shadow does not fall on
    // the gun.
    EXPECT_NEAR(glm::length(inFront), glm::length(inTheOpen), 0.05f);
}

// The weapon's glass (a sight, a scope) is drawn after the world it is in front of: the wall
// behind shows through it, whether or not a wall also stands between the gun and the eye.
TEST_F(RendererTest, HeldWeaponsSeeThroughPartsShowTheWorldBehind)
{
    const Color red(0.9f, 0.1f, 0.1f);
    for (const bool wallInFront : {false, true})
    {
        SCOPED_TRACE(wallInFront ? "a wall a hand's width ahead" : "the open");
        FrameDesc frame = HeldGunFrame();
        frame.lighting.sunDirection = {0.0f, -0.5f, 1.0f};
        frame.meshes.back().tint = Color(1.0f, 1.0f, 1.0f, 0.5f);
        testing_scenes::AddBox(frame, RenderMaterial::Plain, {0.0f, 1.6f, wallInFront ? 0.3f : 5.0f},
                               {8.0f, 8.0f, 0.02f}, 0.0f, red);
        const glm::ivec2 gun = ToPixel(frame, kGunFace);
        const Vector3 seen = Sample(Draw(frame), gun.x, gun.y, 2).mean;
        frame.meshes.erase(frame.meshes.begin()); // the gun
        const Vector3 wall = Sample(Draw(frame), gun.x, gun.y, 2).mean;
        // Whiter than the bare wall, but still reddish: both the glass and the wall are seen.
        EXPECT_GT(seen.y, wall.y + 0.1f);
        EXPECT_GT(seen.x, seen.y + 0.1f);
    }
}

TEST_F(RendererTest, HeldWeaponStaysLitWhenThePlayerFacesTheSun)
{
    FrameDesc frame = HeldGunFrame();
    const glm::ivec2 gun = ToPixel(frame, kGunFace);

    frame.lighting.sunDirection = {0.0f, -0.5f, 1.0f}; // from behind the player
    const float sunBehind = glm::length(Sample(Draw(frame), gun.x, gun.y, 2).mean);
    // The face the camera sees points along -Z. Light travelling along -Z reaches the gun from the
    // far side, so plain diffuse light would add nothing to this face.
    frame.lighting.sunDirection = {0.0f, -0.5f, -1.0f}; // into the player's eyes
    const float sunAhead = glm::length(Sample(Draw(frame), gun.x, gun.y, 2).mean);
    // Lit by the ambient alone it would read about a third as bright.
    EXPECT_GT(sunAhead, sunBehind * 0.5f);
    EXPECT_LT(sunAhead, sunBehind); // still a little darker against the light
}

TEST_F(RendererTest, ForcedAspectWidensThePicture)
{
    FrameDesc frame;
    frame.hasCamera = true;
    frame.camera.position = {0.0f, 1.6f, 0.0f};
    frame.drawSky = false;
    frame.clearColor = Color::Black();
    frame.lighting.fog = false;
    testing_scenes::AddBox(frame, RenderMaterial::Plain, {1.5f, 1.6f, 10.0f}, {0.5f, 0.5f, 0.5f}, 0.0f,
                           Color::White());
    // Taken while the aspect is still 0, so this is where the box would appear if the renderer
    // ignored the forced value.
    const glm::ivec2 followsWindow = ToPixel(frame, {1.5f, 1.6f, 10.0f});
    frame.camera.aspect = 1.0f; // a square view stretched across the wide window
    const glm::ivec2 square = ToPixel(frame, {1.5f, 1.6f, 10.0f});
    // A square view is narrower, so the same point lands 16/9 times as far from the middle. The
    // two places must be clearly apart, or the samples below could both hit the one box.
    ASSERT_GT(square.x - followsWindow.x, 40);
    const RgbaImage image = Draw(frame);
    EXPECT_GT(glm::length(Sample(image, square.x, square.y, 2).mean), 0.3f);
    // The place for the window's own aspect must show only the black background.
    EXPECT_LT(glm::length(Sample(image, followsWindow.x, followsWindow.y, 2).mean), 0.05f);
}

TEST_F(RendererTest, RegisteredSpritesDrawAndCanBeReplaced)
{
    RgbaImage red;
    red.Resize(8, 8);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            red.Set(x, y, Color(1, 0, 0));
        }
    }
    SpriteLibrary& sprites = renderer_->sprites();
    const SpriteId id = sprites.Register("test_flag", red);
    ASSERT_NE(id, kNoSprite);
    EXPECT_EQ(sprites.Find("test_flag"), id);
    FrameDesc frame = UiOnly();
    // The tint multiplies the picture.
    frame.ui.push_back(Quad({10, 10, 50, 50}, Color(1, 1, 1, 1), id));
    // Half red times the picture's full red gives 0.5; green and blue stay 0 because the picture
    // has none.
    frame.ui.push_back(Quad({70, 10, 50, 50}, Color(0.5f, 1, 1, 1), id));
    RgbaImage image = Draw(frame);
    EXPECT_TRUE(Near(image.Get(35, 35), Color(1, 0, 0), 0.02f));
    EXPECT_TRUE(Near(image.Get(95, 35), Color(0.5f, 0, 0), 0.02f));

    RgbaImage green = red;
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            green.Set(x, y, Color(0, 1, 0));
        }
    }
    // Registering a known name again has to keep its id, so a frame that already holds the id
    // shows the new picture; the same frame is drawn once more below without any change.
    EXPECT_EQ(sprites.Register("test_flag", green), id);
    image = Draw(frame);
    EXPECT_TRUE(Near(image.Get(35, 35), Color(0, 1, 0), 0.02f));
    EXPECT_EQ(sprites.Find("no_such_sprite"), kNoSprite);
}

// A painted sprite costs nothing until drawn; one marked so leaves the GPU after a while undrawn
// and comes back with the same picture when drawn again.
TEST_F(RendererTest, PaintedSpritesUploadWhenDrawnAndIdleOnesLeave)
{
    SpriteLibrary& sprites = renderer_->sprites();
    int paints = 0;
    const SpriteId id = sprites.RegisterPainted(
        "test_plan", 8, 8,
        [&paints](RgbaImage& out)
        {
            ++paints;
            for (int y = 0; y < out.height; ++y)
            {
                for (int x = 0; x < out.width; ++x)
                {
                    out.Set(x, y, Color(0, 0, 1));
                }
            }
        },
        true);
    // The plain white the UI draws with is on the GPU from the first UI frame on.
    FrameDesc frame = UiOnly();
    frame.ui.push_back(Quad({70, 10, 50, 50}, Color(1, 1, 1, 1)));
    Draw(frame);
    const int before = sprites.uploadedCount();
    EXPECT_EQ(sprites.Find("test_plan"), id);
    EXPECT_EQ(paints, 0);
    frame.ui.push_back(Quad({10, 10, 50, 50}, Color(1, 1, 1, 1), id));
    EXPECT_TRUE(Near(Draw(frame).Get(35, 35), Color(0, 0, 1), 0.02f));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(sprites.uploadedCount(), before + 1);
    const FrameDesc empty = UiOnly();
    for (std::uint64_t i = 0; i <= kIdleFramesBeforeRelease; ++i)
    {
        renderer_->Render(empty, window_->drawableSize());
    }
    EXPECT_EQ(sprites.uploadedCount(), before);
    EXPECT_TRUE(Near(Draw(frame).Get(35, 35), Color(0, 0, 1), 0.02f));
    EXPECT_EQ(paints, 2);
}

// A UI picture drawn smaller than it is still reads its mip chain (fine stripes turn grey, not
// into a few sharp ones); drawn larger it is read from the full picture, smooth between texels.
TEST_F(RendererTest, ShrunkUiPicturesAverageAndEnlargedOnesStaySmooth)
{
    RgbaImage stripes;
    stripes.Resize(64, 64);
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            // Four white, four black, offset so that no shrunk pixel samples across an edge.
            stripes.Set(x, y, ((x + 2) / 4) % 2 == 0 ? Color::White() : Color::Black());
        }
    }
    const SpriteId id = renderer_->sprites().Register("test_stripes", stripes);
    FrameDesc frame = UiOnly();
    frame.ui.push_back(Quad({16, 16, 8, 8}, Color::White(), id));   // eight times smaller
    frame.ui.push_back(Quad({40, 16, 256, 64}, Color::White(), id)); // four times wider
    const RgbaImage image = Draw(frame);
    for (int x = 16; x < 24; ++x)
    {
        SCOPED_TRACE("shrunk, x " + std::to_string(x));
        EXPECT_NEAR(image.Get(x, 20).r, 0.5f, 0.15f);
    }
    // Enlarged: texels 6-9 white, 10-13 black, and a ramp across the edge between them.
    EXPECT_GT(image.Get(40 + 32, 40).r, 0.95f);
    EXPECT_LT(image.Get(40 + 48, 40).r, 0.05f);
    const float edge = image.Get(40 + 40, 40).r;
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);
}

TEST_F(RendererTest, ClearBlocksOfUiPicturesAreLeftOutWithTheSamePicture)
{
    // A ring, a disc and a knife over a panel and a gradient: enlarged, at their size, rotated
    // and shrunk (the last two drawn whole).
    FrameDesc frame = UiOnly();
    frame.clearColor = Color(0.2f, 0.3f, 0.4f);
    for (int i = 0; i < 8; ++i)
    {
        frame.ui.push_back(
            Quad({static_cast<float>(i) * 160.0f, 0, 160, kHeight},
                 Color(0.1f * static_cast<float>(i), 0.5f, 1.0f - 0.1f * static_cast<float>(i))));
    }
    SpriteLibrary& sprites = renderer_->sprites();
    frame.ui.push_back(Quad({20, 20, 300, 300}, Color(0.1f, 0.1f, 0.12f, 0.6f), sprites.Find(kSpritePanel)));
    frame.ui.push_back(Quad({30, 30, 201, 203}, Color(0.9f, 0.9f, 0.85f, 0.8f), sprites.Find(kSpriteRing)));
    frame.ui.push_back(
        Quad({47.3f, 45.6f, 170, 170}, Color(0.05f, 0.1f, 0.1f, 0.7f), sprites.Find(kSpriteCircle)));
    frame.ui.push_back(Quad({400, 300, 256, 96}, Color::White(), sprites.Find(kSpriteWeaponKnife)));
    frame.ui.push_back(
        Quad({700.5f, 300.25f, 512, 192}, Color(1, 0.8f, 0.6f, 0.9f), sprites.Find(kSpriteWeaponKnife)));
    UiDraw turned = Quad({400, 500, 256, 96}, Color::White(), sprites.Find(kSpriteWeaponKnife));
    turned.rotation = 20.0f;
    frame.ui.push_back(turned);
    frame.ui.push_back(Quad({800, 550, 100, 40}, Color::White(), sprites.Find(kSpriteWeaponKnife)));

    renderer_->SetUiTrimming(false);
    const RgbaImage whole = Draw(frame);
    const double wholePixels = renderer_->stats().uiPixels;
    renderer_->SetUiTrimming(true);
    const RgbaImage trimmed = Draw(frame);
    EXPECT_LT(renderer_->stats().uiPixels, wholePixels - 60000.0);
    // Where the cut quads' triangles meet, a lookup may round the other way: one level at most.
    int worst = 0;
    for (std::size_t i = 0; i < whole.rgba.size(); ++i)
    {
        worst =
            std::max(worst, std::abs(static_cast<int>(whole.rgba[i]) - static_cast<int>(trimmed.rgba[i])));
    }
    EXPECT_LE(worst, 1);
}

// The hit flashes along the edges are drawn with the scene at its smaller size when nothing is
// under them: the picture must be the one drawn over the finished frame, and a soft quad that
// comes after another must still be drawn over it.
TEST_F(RendererTest, SoftQuadsDrawnWithTheSceneLookAsOverTheFrame)
{
    renderer_->SetQuality(2); // the scene at 0.6 of the window
    const SpriteId edge = renderer_->sprites().Find(kSpriteEdgeLeft);
    ASSERT_NE(edge, kNoSprite);
    FrameDesc frame;
    testing_scenes::BuildMaterialYard(frame);
    UiDraw flash = Quad({0, 0, 160, kHeight}, Color(0.75f, 0.05f, 0.05f, 0.8f), edge);
    frame.ui.push_back(flash);
    UiDraw panel = Quad({200, 100, 100, 100}, Color(1, 1, 1, 1));
    frame.ui.push_back(panel);
    UiDraw over = Quad({250, 150, 100, 100}, Color(1, 0, 0, 1));
    over.soft = true;
    frame.ui.push_back(over);

    const RgbaImage plain = Draw(frame);
    frame.ui[0].soft = true;
    const RgbaImage withScene = Draw(frame);
    float worst = 0.0f;
    for (int y = 0; y < kHeight; y += 3)
    {
        for (int x = 0; x < 170; ++x)
        {
            const Color a = plain.Get(x, y);
            const Color b = withScene.Get(x, y);
            worst = std::max({worst, std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
        }
    }
    // The flash is red at the edge and the same, to a few levels, everywhere.
    EXPECT_GT(withScene.Get(2, kHeight / 2).r, withScene.Get(2, kHeight / 2).g + 0.4f);
    EXPECT_LT(worst, 0.04f);
    // Drawn in order: the later soft quad lies over the white panel.
    EXPECT_TRUE(Near(withScene.Get(275, 175), Color(1, 0, 0), 0.02f));
    EXPECT_TRUE(Near(withScene.Get(225, 125), Color(1, 1, 1), 0.02f));
    renderer_->SetQuality(4);
}

// Our own mip chains must be the driver's, byte for byte, or minified sprites and walls would
// look different from before; odd sides are where a plain 2x2 average goes wrong.
TEST_F(RendererTest, MipChainsMatchTheDriversOwn)
{
    for (const auto& [width, height] : {std::pair{64, 64}, {100, 36}, {37, 91}, {7, 3}, {1, 6}})
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        RgbaImage image;
        image.Resize(width, height);
        std::uint32_t seed = 12345u;
        for (std::uint8_t& byte : image.rgba)
        {
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(seed >> 24);
        }
        Texture ours;
        ours.Upload(image, {TextureWrap::Clamp, true, true});
        GLuint theirs = 0;
        glGenTextures(1, &theirs);
        glBindTexture(GL_TEXTURE_2D, theirs);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int level = 1, w = width, h = height; w > 1 || h > 1; ++level)
        {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            std::vector<std::uint8_t> want(static_cast<std::size_t>(w * h * 4));
            std::vector<std::uint8_t> got(want.size());
            glBindTexture(GL_TEXTURE_2D, theirs);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, want.data());
            glBindTexture(GL_TEXTURE_2D, ours.id());
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, got.data());
            EXPECT_EQ(got, want) << "level " << level;
        }
        glDeleteTextures(1, &theirs);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Kilobytes of the shader compiler's code resident in this process.
long CompilerCodeResidentKb()
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inCode = false;
    long kb = 0;
    while (std::getline(smaps, line))
    {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(' ') > line.find('-'))
        {
            inCode = line.find("libLLVM") != std::string::npos && line.find(" r-xp ") != std::string::npos;
        }
        else if (inCode && line.rfind("Rss:", 0) == 0)
        {
            kb += std::stol(line.substr(4));
        }
    }
    return kb;
}

// The compiler's code leaves the process and comes back by itself: the same picture after, and a
// shader first made after the drop still draws.
TEST_F(RendererTest, DroppedCompilerCodeChangesNoPicture)
{
    FrameDesc frame;
    testing_scenes::BuildMaterialYard(frame);
    const RgbaImage before = Draw(frame);
    const long resident = CompilerCodeResidentKb();
    if (resident == 0)
    {
        GTEST_SKIP() << "this GL driver makes its shaders without LLVM";
    }
    EXPECT_GT(DropShaderCompilerCode(), 0u);
    EXPECT_LT(CompilerCodeResidentKb(), resident);
    EXPECT_EQ(Draw(frame).rgba, before.rgba);
    DropShaderCompilerCode();
    renderer_->SetQuality(kQualityLevelCount - 1);
    const Area sky = Sample(Draw(frame), kWidth / 2, 20, 4);
    EXPECT_GT(sky.mean.z, 0.2f);
}

TEST_F(RendererTest, WhatStandsBehindTheNearestBoxesIsLeftOutWithoutChangingThePicture)
{
    struct View
    {
        const char* name;
        Vector3 position;
        float pitch, yaw;
        bool hides; // something of the street is wholly behind nearer boxes
    };
    const View views[] = {
        {"down the street", {1.5f, 1.7f, -24.0f}, 6.0f, -6.0f, true},
        {"at the houses on the left", {1.5f, 1.7f, 10.0f}, 0.0f, -90.0f, true},
        {"along a house's wall, close by", {-8.2f, 1.7f, -27.0f}, 2.0f, 3.0f, true},
        {"into a house's wall, no sky to be seen", {-7.0f, 1.7f, -20.0f}, 0.0f, -90.0f, true},
        {"up at the sky", {1.5f, 1.7f, -24.0f}, -70.0f, 0.0f, false},
    };
    FrameDesc frame;
    testing_scenes::BuildStreet(frame, 500, 20, renderer_->sprites().Find(kSpriteSmoke));
    // See-through boxes behind the first house on the left and out in the open.
    testing_scenes::AddBox(frame, RenderMaterial::Metal, {-20.0f, 1.0f, -20.0f}, {1.5f, 2.0f, 1.5f}, 0.0f,
                           Color(0.4f, 0.7f, 0.9f, 0.5f));
    testing_scenes::AddBox(frame, RenderMaterial::Metal, {2.0f, 1.0f, -10.0f}, {1.5f, 2.0f, 1.5f}, 0.0f,
                           Color(0.9f, 0.5f, 0.3f, 0.5f));
    for (const View& v : views)
    {
        frame.camera.position = v.position;
        frame.camera.rotation = Euler(v.pitch, v.yaw, 0.0f);
        renderer_->SetOcclusionCulling(false);
        const RgbaImage all = Draw(frame);
        const int drawnAll = renderer_->stats().meshesDrawn;
        EXPECT_EQ(renderer_->stats().meshesOccluded, 0) << v.name;
        renderer_->SetOcclusionCulling(true);
        const RgbaImage some = Draw(frame);
        const RenderStats& stats = renderer_->stats();
        EXPECT_EQ(stats.meshesDrawn + stats.meshesOccluded, drawnAll) << v.name;
        EXPECT_EQ(stats.meshesOccluded > 0, v.hides) << v.name << ": " << stats.meshesOccluded;
        EXPECT_TRUE(all.rgba == some.rgba) << v.name;
    }
}

// Flat faces turned from the sun are drawn by a program without it, the rest by the whole one:
// every face must still be drawn once, round meshes whole, and the shaded sides look as before.
TEST_F(RendererTest, FacesTurnedFromTheSunLookTheSameWithoutIt)
{
    FrameDesc frame;
    frame.hasCamera = true;
    frame.lighting.fog = false;
    // Travelling east and down: the boxes' north and south faces stand exactly edge-on to it.
    frame.lighting.sunDirection = {1.0f, -0.8f, 0.0f};
    frame.meshes.push_back({RenderMesh::Plane, testing_scenes::Placed({0, 0, 0}, {4, 1, 4}),
                            RenderMaterial::Sand, Color::White()});
    testing_scenes::AddBox(frame, RenderMaterial::Brick, {-3.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    testing_scenes::AddBox(frame, RenderMaterial::Metal, {1.0f, 1.5f, 1.0f}, {1.5f, 3.0f, 1.0f}, 35.0f);
    testing_scenes::AddBox(frame, RenderMaterial::Wood, {3.5f, 0.5f, -2.0f}, {1.0f, 1.0f, 1.0f}, 90.0f);
    frame.meshes.push_back({RenderMesh::Sphere, testing_scenes::Placed({-1.0f, 0.8f, -3.0f}, Vector3(1.6f)),
                            RenderMaterial::Plain, Color(0.8f, 0.3f, 0.3f)});
    frame.meshes.push_back({RenderMesh::Capsule,
                            testing_scenes::Placed({2.0f, 1.0f, -4.0f}, {0.6f, 1.0f, 0.6f}),
                            RenderMaterial::Camouflage, Color::White()});
    struct View
    {
        const char* name;
        Vector3 position;
        float pitch, yaw;
    };
    const View views[] = {
        {"from the south", {0.0f, 2.5f, -12.0f}, 8.0f, 0.0f},
        {"from the east, at the shaded sides", {12.0f, 2.0f, 0.0f}, 5.0f, -90.0f},
        {"from the north-west, high", {-9.0f, 7.0f, 9.0f}, 30.0f, 140.0f},
    };
    for (const int quality : {1, 2, 4})
    {
        renderer_->SetQuality(quality);
        for (const View& v : views)
        {
            SCOPED_TRACE(testing::Message() << "quality " << quality << ", " << v.name);
            frame.camera.position = v.position;
            frame.camera.rotation = Euler(v.pitch, v.yaw, 0.0f);
            renderer_->SetSunSideSplit(false);
            const RgbaImage whole = Draw(frame);
            const int wholeCalls = renderer_->stats().drawCalls;
            renderer_->SetSunSideSplit(true);
            const RgbaImage split = Draw(frame);
            EXPECT_GT(renderer_->stats().drawCalls, wholeCalls);
            // A shaded side is behind its own box from the sun, so the shadow map darkened it
            // whole before: only rounding may differ.
            int changed = 0;
            int worst = 0;
            for (std::size_t i = 0; i < whole.rgba.size(); ++i)
            {
                const int d = std::abs(static_cast<int>(whole.rgba[i]) - static_cast<int>(split.rgba[i]));
                worst = std::max(worst, d);
                changed += d > 1 ? 1 : 0;
            }
            EXPECT_EQ(changed, 0) << "worst " << worst;
        }
    }
    renderer_->SetQuality(4);
}

TEST_F(RendererTest, StreetOfFiveHundredBoxesDrawsInFewCalls)
{
    FrameDesc frame;
    testing_scenes::BuildStreet(frame, 500, 20, renderer_->sprites().Find(kSpriteSmoke));
    const RgbaImage image = Draw(frame);
    std::string error;
    ASSERT_TRUE(renderer_->SaveScreenshot(OutputPath("render_street.png"), error)) << error;
    const RenderStats& stats = renderer_->stats();
    // A mesh is either drawn or culled, so the two counts must add up to the whole list.
    EXPECT_EQ(stats.meshesDrawn + stats.meshesCulled, static_cast<int>(frame.meshes.size()));
    EXPECT_GT(stats.meshesCulled, 0);
    // Batched by mesh and material: a few dozen calls at most, not one a box.
    EXPECT_LT(stats.drawCalls, 40);
    EXPECT_GT(Sample(image, kWidth / 2, kHeight / 2, 300).deviation, 0.05f);

    // Drawing the same frame again gives the same picture.
    const RgbaImage again = Draw(frame);
    // Equal in every byte: nothing left over from the previous frame, nor a clock or random
    // number, may reach the picture.
    EXPECT_EQ(image.rgba, again.rgba);
}

TEST_F(RendererTest, FrameWithoutCameraShowsClearColourAndUi)
{
    FrameDesc frame = UiOnly();
    frame.clearColor = Color(0.2f, 0.1f, 0.3f);
    const RgbaImage image = Draw(frame);
    EXPECT_TRUE(Near(image.Get(10, 10), frame.clearColor, 0.01f));
    // Two opposite corners show that the clear colour fills the whole picture and not just a part
    // of it.
    EXPECT_TRUE(Near(image.Get(kWidth - 10, kHeight - 10), frame.clearColor, 0.01f));
}

// Mesa can be told to offer an older OpenGL: the window must then fail with one line that names
// the version it found. Run in a child process so the setting reaches a fresh driver.
TEST(WindowDeathTest, TooOldOpenGlIsNamedInTheError)
{
    // This style starts the test program again for the child, while the default one forks and
    // would carry over a driver that earlier tests had already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 3 stands for "no window", so a window that opens after all ends with 0 and fails
    // the test. gtest matches the pattern against the child's stderr, which is why the error is
    // printed there. _Exit ends the child without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
            WindowDesc desc;
            desc.width = 64;
            desc.height = 64;
            desc.hidden = true;
            std::string error;
            std::unique_ptr<Window> window = Window::Create(desc, error);
            std::fprintf(stderr, "%s\n", error.c_str());
            std::_Exit(window == nullptr ? 3 : 0);
        },
        ::testing::ExitedWithCode(3),
        "needs OpenGL 3\\.3 core profile, but this system offers only OpenGL 3\\.0");
}

TEST(RendererEsTest, ShadersBuildAndDrawOnOpenGlEs3)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowDesc desc;
    desc.width = 320;
    desc.height = 180;
    desc.hidden = true;
    desc.vsync = false;
    desc.api = GlApi::Es;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(desc, error);
    if (window == nullptr)
    {
        GTEST_SKIP() << "no OpenGL ES 3.0 here: " << error;
    }
    EXPECT_TRUE(window->glVersion().es);
    Renderer renderer;
    ASSERT_TRUE(renderer.Init({GlApi::Es, 5, 64, true}, error)) << error;
    FrameDesc frame;
    testing_scenes::BuildMaterialYard(frame);
    UiDraw label;
    label.kind = UiKind::Text;
    label.rect = {4, 4, 200, 30};
    label.text = "ES";
    label.fontSize = 20;
    frame.ui.push_back(label);
    renderer.Render(frame, window->drawableSize());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    RgbaImage image;
    renderer.ReadPixels(image);
    ASSERT_TRUE(WritePng(OutputPath("render_es.png"), image, error)) << error;
    EXPECT_GT(Sample(image, 160, 90, 80).deviation, 0.03f);
    EXPECT_GT(image.Get(160, 2).b, image.Get(160, 2).r);
    renderer.Shutdown();
}

} // namespace
} // namespace mordane
