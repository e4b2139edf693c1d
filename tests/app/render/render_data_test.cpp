// The renderer's parts that need no GL context: version strings, shader prefixes, meshes,
// generated pictures, quality levels, the view's culling.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/render/gl_context.h"
#include "app/render/material.h"
#include "app/render/mesh.h"
#include "app/render/noise.h"
#include "app/render/quality.h"
#include "app/render/render_view.h"
#include "app/render/shader.h"
#include "app/render/shadow_map.h"
#include "app/render/sprite_art.h"

namespace mordane
{
namespace
{

// Covers both steps of accepting a context: reading the version text, then comparing it with what
// each API needs.
TEST(GlVersionTest, ReadsWhatDriversReport)
{
    struct Case
    {
        const char* text;
        bool parses;
        int major;
        int minor;
        bool es;
        bool desktopOk;
        bool esOk;
    };
    // Desktop GL must be at least 3.3, so 3.2 parses but is refused. An ES version never satisfies
    // the desktop API nor a desktop version the ES one, however high the number: 4.5 fails for ES.
    // Text without a version leaves the zeros in place.
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", true, 4, 5, false, true, false},
        {"3.3.0 NVIDIA 535.54", true, 3, 3, false, true, false},
        {"2.1 Mesa 10.1.3", true, 2, 1, false, false, false},
        {"3.2.0 - Build 10.18", true, 3, 2, false, false, false},
        {"OpenGL ES 3.2 Mesa 22.3.6", true, 3, 2, true, false, true},
        {"OpenGL ES 2.0 Apple", true, 2, 0, true, false, false},
        {"", false, 0, 0, false, false, false},
        {"unknown driver", false, 0, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        GlVersion v;
        EXPECT_EQ(ParseGlVersion(c.text, v), c.parses);
        EXPECT_EQ(v.major, c.major);
        EXPECT_EQ(v.minor, c.minor);
        EXPECT_EQ(v.es, c.es);
        EXPECT_EQ(MeetsRequirement(GlApi::Desktop, v), c.desktopOk);
        EXPECT_EQ(MeetsRequirement(GlApi::Es, v), c.esOk);
    }
}

TEST(GlVersionTest, MissingContextMessageNamesWhatWasFound)
{
    // The second argument is the version text that was found, the third a detail about it: here
    // the renderer's name, further down the error from creating the context. The message has to
    // carry both.
    const std::string old = MissingContextMessage(GlApi::Desktop, "2.1 Mesa 10.1.3", "Gallium 0.4 on i915");
    EXPECT_NE(old.find("OpenGL 3.3 core"), std::string::npos) << old;
    EXPECT_NE(old.find("OpenGL 2.1 Mesa 10.1.3"), std::string::npos) << old;
    EXPECT_NE(old.find("i915"), std::string::npos) << old;

    // The version text of an ES context already begins with OpenGL ES, so it must appear as it is,
    // without a second OpenGL in front.
    const std::string es = MissingContextMessage(GlApi::Desktop, "OpenGL ES 2.0 Apple", "");
    EXPECT_NE(es.find("only OpenGL ES 2.0 Apple"), std::string::npos) << es;

    // An empty version text means that no context came up at all, so the message says that and
    // passes on the reason.
    const std::string none = MissingContextMessage(GlApi::Desktop, "", "Could not create GL context");
    EXPECT_NE(none.find("no OpenGL context"), std::string::npos) << none;
    EXPECT_NE(none.find("Could not create GL context"), std::string::npos) << none;
}

TEST(ShaderSourceTest, PrefixPicksTheDialect)
{
    const std::string desktop =
        PrepareShaderSource("void main() {}\n", GlApi::Desktop, ShaderStage::Fragment);
    // rfind with position 0 can match only at the very start, so this checks that the version line
    // is the first thing in the source.
    EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(desktop.find("precision"), std::string::npos);

    const std::string es = PrepareShaderSource("void main() {}\n", GlApi::Es, ShaderStage::Fragment,
                                               "#define SURFACE_DETAIL 1\n");
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
    // Defines come after the version line (anything before it is an error) and before the body.
    EXPECT_LT(es.find("#define SURFACE_DETAIL"), es.find("void main"));
    // Together with the check above this fixes the order: version, precision, defines, body. A
    // define may thus use floats under the precision already set.
    EXPECT_GT(es.find("#define SURFACE_DETAIL"), es.find("precision"));
}

// A mesh and half its size along each axis, measured from the origin.
struct MeshCase
{
    RenderMesh kind;
    Vector3 halfExtent;
};

class MeshShapeTest : public ::testing::TestWithParam<MeshCase>
{
};

TEST_P(MeshShapeTest, ClosedOutwardFacingAndSizedLikeTheEnginePrimitive)
{
    const MeshCase c = GetParam();
    const MeshData mesh = BuildMesh(c.kind, 16);
    ASSERT_FALSE(mesh.vertices.empty());
    // Indices come in threes, one triangle each; the loop further down reads i + 1 and i + 2 and
    // relies on it.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Start beyond any vertex, so that the first one replaces both corners.
    Vector3 lo(1e9f);
    Vector3 hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices)
    {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f);
        // The radius must enclose every vertex, or a mesh culled by its sphere could vanish while
        // part of it is still in view.
        EXPECT_LE(glm::length(v.position), MeshBoundingRadius(c.kind) + 1e-4f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        // Both ends are checked, so the mesh has the right size and is also centred on the origin.
        EXPECT_NEAR(hi[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(lo[axis], -c.halfExtent[axis], 1e-4f) << "axis " << axis;
    }
    // Every triangle winds so that cross(b - a, c - a) points the way its normals do: the
    // renderer culls with that convention, a wrong triangle would vanish from the game.
    int wrong = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        // For a = (0,0,0), b = (1,0,0), d = (0,1,0) the cross product is (0,0,1), so this order
        // faces +z. Swapping b and d would turn it to -z.
        const Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
        if (glm::length(face) < 1e-8f)
        {
            continue; // the poles of round meshes
        }
        // Summing the three normals gives the side the surface means to face, also on round meshes
        // where they differ. A zero dot counts as wrong too.
        if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.0f)
        {
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Half sizes: the cylinder and capsule are 2 m tall, the plane is 10 m square and flat in y, the
// quad flat in z. The mesh's name becomes the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllMeshes, MeshShapeTest,
                         ::testing::Values(MeshCase{RenderMesh::Box, {0.5f, 0.5f, 0.5f}},
                                           MeshCase{RenderMesh::Sphere, {0.5f, 0.5f, 0.5f}},
                                           MeshCase{RenderMesh::Cylinder, {0.5f, 1.0f, 0.5f}},
                                           MeshCase{RenderMesh::Capsule, {0.5f, 1.0f, 0.5f}},
                                           MeshCase{RenderMesh::Plane, {5.0f, 0.0f, 5.0f}},
                                           MeshCase{RenderMesh::Quad, {0.5f, 0.5f, 0.0f}}),
                         [](const auto& info) { return std::string(RenderMeshName(info.param.kind)); });

TEST(MeshNamesTest, ContentNamesRoundTrip)
{
    for (int k = 0; k < kRenderMeshCount; ++k)
    {
        // Count is no real mesh, so a parser that returns true without setting the result is
        // caught by the comparison.
        RenderMesh parsed = RenderMesh::Count;
        ASSERT_TRUE(ParseRenderMesh(RenderMeshName(static_cast<RenderMesh>(k)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), k);
    }
    RenderMesh parsed = RenderMesh::Count;
    // Content may also say cube for the box. Names are matched with their case, so Box with a
    // capital is refused.
    EXPECT_TRUE(ParseRenderMesh("cube", parsed));
    EXPECT_EQ(parsed, RenderMesh::Box);
    EXPECT_FALSE(ParseRenderMesh("Box", parsed));
    EXPECT_FALSE(ParseRenderMesh("", parsed));
}

// Mean absolute channel difference between two columns (or rows) of a picture.
float LineDifference(const RgbaImage& image, bool columns, int a, int b)
{
    float sum = 0.0f;
    // The width serves as the length of columns and rows alike, so the picture has to be square,
    // as the 64 by 64 ones here are. The result is in byte steps, from 0 to 255.
    for (int i = 0; i < image.width; ++i)
    {
        const std::uint8_t* p = columns ? image.At(a, i) : image.At(i, a);
        const std::uint8_t* q = columns ? image.At(b, i) : image.At(i, b);
        for (int ch = 0; ch < 4; ++ch)
        {
            sum += std::fabs(static_cast<float>(p[ch]) - static_cast<float>(q[ch]));
        }
    }
    return sum / static_cast<float>(image.width * 4);
}

// The mean colour of a picture and how far its grey value strays from the mean grey.
struct Stats
{
    Vector3 mean;
    float deviation;
};

Stats Measure(const RgbaImage& image)
{
    Vector3 sum(0.0f);
    float squares = 0.0f;
    const float n = static_cast<float>(image.width * image.height);
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            const Color c = image.Get(x, y);
            sum += Vector3(c.r, c.g, c.b);
            // The square of the pixel's grey value: grey is (r + g + b) / 3, hence the 9. With all
            // three at 0.5 this gives 2.25 / 9 = 0.25.
            squares += (c.r + c.g + c.b) * (c.r + c.g + c.b) / 9.0f;
        }
    }
    const Vector3 mean = sum / n;
    const float grey = (mean.x + mean.y + mean.z) / 3.0f;
    // Deviation as the root of the mean square less the squared mean. Half the pixels at 0.4 and
    // half at 0.6 give 0.26 - 0.25 = 0.01, so 0.1. In a flat picture rounding can push the
    // difference just below zero, and the max keeps the root from becoming NaN.
    return {mean, std::sqrt(std::max(squares / n - grey * grey, 0.0f))};
}

TEST(MaterialImageTest, EachTilesWithoutSeamAndHasDetail)
{
    for (int k = 0; k < kRenderMaterialCount; ++k)
    {
        const auto kind = static_cast<RenderMaterial>(k);
        SCOPED_TRACE(std::string(RenderMaterialName(kind)));
        RgbaImage image;
        GenerateMaterialImage(kind, 64, image);
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 64);
        // Across the wrap the picture changes no more than between neighbours inside it.
        float inside = 0.0f;
        for (int x = 0; x + 1 < 64; ++x)
        {
            inside += LineDifference(image, true, x, x + 1) + LineDifference(image, false, x, x + 1);
        }
        // The loop added 63 column pairs and 63 row pairs, so this leaves the average step between
        // neighbours.
        inside /= 2.0f * 63.0f;
        // Column 63 meets column 0 when the picture repeats. Three times the usual step is
        // allowed, and the extra 2 keeps a very smooth picture, whose usual step is close to zero,
        // from failing on a tiny difference.
        EXPECT_LT(LineDifference(image, true, 63, 0), inside * 3.0f + 2.0f);
        EXPECT_LT(LineDifference(image, false, 63, 0), inside * 3.0f + 2.0f);
        const Stats stats = Measure(image);
        EXPECT_GT(stats.deviation, 0.005f) << "a flat colour, not a surface";
        RenderMaterial parsed = RenderMaterial::Count;
        ASSERT_TRUE(ParseRenderMaterial(RenderMaterialName(kind), parsed));
        EXPECT_EQ(parsed, kind);
    }
}

TEST(MaterialImageTest, KindsLookDifferentAndRepeatExactly)
{
    std::vector<Stats> stats;
    for (int k = 0; k < kRenderMaterialCount; ++k)
    {
        RgbaImage image;
        GenerateMaterialImage(static_cast<RenderMaterial>(k), 64, image);
        RgbaImage again;
        GenerateMaterialImage(static_cast<RenderMaterial>(k), 64, again);
        // The bytes must match exactly: two calls with the same kind and size may not depend on
        // anything left over from the first.
        EXPECT_EQ(image.rgba, again.rgba) << RenderMaterialName(static_cast<RenderMaterial>(k));
        stats.push_back(Measure(image));
    }
    for (int a = 0; a < kRenderMaterialCount; ++a)
    {
        // Starting at a + 1 compares each pair once and no material with itself.
        for (int b = a + 1; b < kRenderMaterialCount; ++b)
        {
            // Colour distance and difference in roughness are added up, so two materials of nearly
            // the same colour still pass if one is clearly more uneven.
            const float difference = glm::length(stats[a].mean - stats[b].mean) +
                                     std::fabs(stats[a].deviation - stats[b].deviation);
            EXPECT_GT(difference, 0.03f) << RenderMaterialName(static_cast<RenderMaterial>(a)) << " vs "
                                         << RenderMaterialName(static_cast<RenderMaterial>(b));
        }
    }
}

TEST(NoiseTest, RepeatsWithItsPeriods)
{
    for (float y : {0.3f, 1.7f, 2.5f})
    {
        for (float x : {0.1f, 0.9f, 3.2f})
        {
            // Moving by whole periods, 4 in x and 2 in y, must land on the same value; this is
            // what lets the generated pictures tile.
            EXPECT_FLOAT_EQ(TileValueNoise(x, y, 4, 2, 7), TileValueNoise(x + 4.0f, y + 2.0f, 4, 2, 7));
            EXPECT_NEAR(TileFractalNoise(x, y, 4, 2, 4, 0.5f, 7),
                        TileFractalNoise(x + 4.0f, y, 4, 2, 4, 0.5f, 7), 1e-5f);
            // The cell pattern has one period for both axes. Going back by 5 in y makes the
            // coordinate negative, 0.3 becoming -4.7, so the wrap must work below zero as well.
            EXPECT_NEAR(TileCellDistance(x, y, 5, 3), TileCellDistance(x + 5.0f, y - 5.0f, 5, 3), 1e-5f);
        }
    }
}

TEST(SpriteArtTest, GeneratedSpritesHaveUniqueNamesAndShapes)
{
    std::set<std::string_view> names;
    for (const GeneratedSprite& s : GeneratedSprites())
    {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        RgbaImage image;
        ASSERT_TRUE(PaintGeneratedSprite(s.name, image));
        EXPECT_EQ(image.width, s.width);
        EXPECT_EQ(image.height, s.height);
        // The left and right borders may not overlap: together they have to fit into the sprite's
        // width.
        EXPECT_LE(s.border.left + s.border.right, s.width) << s.name;
        int opaque = 0;
        // Four bytes a pixel with alpha last: starting at 3 and stepping by 4 visits the alpha
        // values alone.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        {
            opaque += image.rgba[i] > 128 ? 1 : 0;
        }
        EXPECT_GT(opaque, 0) << s.name << " is empty";
    }
    RgbaImage image;
    EXPECT_FALSE(PaintGeneratedSprite("no_such_sprite", image));

    // Round things are round: solid in the middle, clear in the corners.
    for (std::string_view name : {kSpriteCircle, kSpriteSliderHandle})
    {
        ASSERT_TRUE(PaintGeneratedSprite(name, image));
        EXPECT_EQ(image.At(image.width / 2, image.height / 2)[3], 255) << name;
        EXPECT_EQ(image.At(0, 0)[3], 0) << name;
        EXPECT_EQ(image.At(image.width - 1, image.height - 1)[3], 0) << name;
    }
    // The crosshair leaves its middle ring open around the dot.
    ASSERT_TRUE(PaintGeneratedSprite(kSpriteCrosshair, image));
    // The dot is at (32, 32). Six pixels off along the diagonal is clear, and 17 pixels straight
    // up, at (32, 15), lies on the upper arm.
    EXPECT_GT(image.At(32, 32)[3], 200);
    EXPECT_EQ(image.At(32 + 6, 32 + 6)[3], 0);
    EXPECT_GT(image.At(32, 32 - 17)[3], 200);
    // Hit flashes are strongest at their own edge.
    ASSERT_TRUE(PaintGeneratedSprite(kSpriteEdgeLeft, image));
    // The left flash is nearly solid in column 0 and has faded out at the last column. The bottom
    // one is strongest in the last row, as rows count downwards.
    EXPECT_GT(image.At(0, 4)[3], 240);
    EXPECT_LT(image.At(image.width - 1, 4)[3], 10);
    ASSERT_TRUE(PaintGeneratedSprite(kSpriteEdgeBottom, image));
    EXPECT_GT(image.At(4, image.height - 1)[3], 240);
    EXPECT_LT(image.At(4, 0)[3], 10);
}

TEST(QualityTest, HigherLevelsNeverDrawLess)
{
    // Comparing each level with the one just below is enough: if no single step goes down, no
    // higher level draws less than any lower one.
    for (int level = 1; level < kQualityLevelCount; ++level)
    {
        const QualitySettings& lower = QualityLevel(level - 1);
        const QualitySettings& higher = QualityLevel(level);
        EXPECT_GE(higher.renderScale, lower.renderScale);
        EXPECT_GE(higher.particleFraction, lower.particleFraction);
        EXPECT_GE(higher.maxPointLights, lower.maxPointLights);
        // Each step changes something the player can see.
        EXPECT_TRUE(higher.renderScale != lower.renderScale ||
                    higher.particleFraction != lower.particleFraction ||
                    higher.maxPointLights != lower.maxPointLights ||
                    higher.surfaceDetail != lower.surfaceDetail || higher.multisamples != lower.multisamples)
            << "level " << level;
    }
    // Comparing addresses shows that a level out of range gives the very entry at the nearer end
    // of the table: -3 the lowest, 99 the highest.
    EXPECT_EQ(&QualityLevel(-3), &QualityLevel(0));
    EXPECT_EQ(&QualityLevel(99), &QualityLevel(kQualityLevelCount - 1));
    EXPECT_EQ(QualityLevel(kQualityLevelCount - 1).renderScale, 1.0f);
}

TEST(RenderViewTest, LooksAlongPlusZWithPlusXOnTheRight)
{
    CameraDesc camera;
    camera.position = {0, 1, 0};
    camera.fovY = 60.0f;
    const RenderView view = RenderView::FromCamera(camera, 16.0f / 9.0f);
    // Projects a world point and divides by w, giving x to the right, y up and a depth that grows
    // with distance.
    auto ndc = [&](const Vector3& p)
    {
        const Vector4 clip = view.viewProjection * Vector4(p, 1.0f);
        return Vector3(clip) / clip.w;
    };
    EXPECT_GT(ndc({1, 1, 5}).x, 0.1f);
    EXPECT_GT(ndc({0, 2, 5}).y, 0.1f);
    EXPECT_LT(ndc({0, 1, 5}).z, ndc({0, 1, 50}).z);
    EXPECT_TRUE(view.SphereVisible({0, 1, 5}, 0.5f));
    EXPECT_FALSE(view.SphereVisible({0, 1, -5}, 0.5f));
    EXPECT_FALSE(view.SphereVisible({0, 1, 2000}, 0.5f));
    // With 60 degrees of height at 16:9 the view reaches about 5.1 m to the side at 5 m ahead, so
    // a small sphere at 40 m is out. The side plane is about 24 m from that point, which the 38 m
    // radius below covers.
    EXPECT_FALSE(view.SphereVisible({40, 1, 5}, 0.5f));
    EXPECT_TRUE(view.SphereVisible({40, 1, 5}, 38.0f)); // big enough to reach into view

    // A quarter turn to the right (positive yaw) looks along +X.
    camera.rotation = Euler(0, 90, 0);
    // Same camera position, but now +X is ahead and -X behind, so a point 5 m along each must be
    // seen and culled in turn.
    const RenderView turned = RenderView::FromCamera(camera, 1.0f);
    EXPECT_NEAR(turned.forward.x, 1.0f, 1e-5f);
    EXPECT_TRUE(turned.SphereVisible({5, 1, 0}, 0.5f));
    EXPECT_FALSE(turned.SphereVisible({-5, 1, 0}, 0.5f));
}

} // namespace
} // namespace mordane

namespace mordane
{
namespace
{

TEST(ShadowFrameTest, CoversTheGroundAheadAndHoldsStillWithinATexel)
{
    CameraDesc camera;
    camera.position = {10.0f, 1.7f, 20.0f};
    camera.rotation = Euler(0.0f, 30.0f, 0.0f);
    const Vector3 sun{-0.4f, -0.8f, 0.45f};
    const RenderView view = RenderView::FromCamera(camera, 16.0f / 9.0f);
    const ShadowFrame frame = ShadowFrame::Fit(view, sun, 40.0f, 1024);
    // Takes a world point into the map, where the covered box runs from 0 to 1 on all three axes.
    // There is no division by w, which relies on the sun's projection being a parallel one.
    auto map = [&](const Vector3& p) { return Vector3(frame.shadowMatrix * Vector4(p, 1.0f)); };
    auto inside = [](const Vector3& t)
    { return t.x >= 0.0f && t.x <= 1.0f && t.y >= 0.0f && t.y <= 1.0f && t.z >= 0.0f && t.z <= 1.0f; };
    // The ground at the camera's feet and 30 m ahead are in the map; 200 m ahead is not.
    EXPECT_TRUE(inside(map({camera.position.x, 0.0f, camera.position.z})));
    EXPECT_TRUE(inside(map(camera.position + view.forward * 30.0f)));
    EXPECT_FALSE(inside(map(camera.position + view.forward * 200.0f)));
    // A roof between the ground and the sun is nearer the sun in the map.
    const Vector3 ground = camera.position + view.forward * 10.0f - Vector3(0, 1.7f, 0);
    // The sun vector points the way the light travels, so subtracting it goes up towards the sun:
    // 5 lengths above the ground. The smaller depth is what makes the roof cast a shadow on that
    // ground.
    EXPECT_LT(map(ground - sun * 5.0f).z, map(ground).z);
    EXPECT_TRUE(frame.SphereInside(ground, 0.5f));
    EXPECT_FALSE(frame.SphereInside(camera.position + view.forward * 200.0f, 0.5f));

    // Stepping less than a texel sideways leaves the map where it was (no crawling edges);
    // stepping further moves it by whole texels.
    CameraDesc nudged = camera;
    // Less than a third of a texel, measured in metres on the ground, so that a box snapped to
    // whole texels moves by none or by a whole one.
    nudged.position.x += frame.texelMetres * 0.3f;
    const ShadowFrame same = ShadowFrame::Fit(RenderView::FromCamera(nudged, 16.0f / 9.0f), sun, 40.0f, 1024);
    const Vector3 a = map(ground);
    const Vector3 b = Vector3(same.shadowMatrix * Vector4(ground, 1.0f));
    const float texel = 1.0f / 1024.0f;
    // The same ground point goes through both maps, so the difference is how far the map itself
    // moved. A shift of 2 / 1024 comes out as 2 and passes; one of 0.3 texels would fail, and in
    // the game would show as crawling shadow edges.
    const float shiftTexels = glm::length(Vector2(a - b)) / texel;
    EXPECT_TRUE(shiftTexels < 1e-3f || std::fabs(shiftTexels - std::round(shiftTexels)) < 1e-2f)
        << shiftTexels;
}

// A camera that shakes or takes a step keeps the box of the frame before (so the map kept from it
// still serves); one that turns or walks further gets a box of its own, the same as made afresh.
TEST(ShadowFrameTest, HoldsTheBoxOfTheFrameBeforeWhileTheCameraBarelyMoves)
{
    CameraDesc camera;
    camera.position = {10.0f, 1.7f, 20.0f};
    camera.rotation = Euler(0.0f, 30.0f, 0.0f);
    const Vector3 sun{-0.4f, -0.8f, 0.45f};
    const float aspect = 16.0f / 9.0f;
    // Fitted without an earlier frame, so it is a box made afresh for the starting camera.
    const ShadowFrame before = ShadowFrame::Fit(RenderView::FromCamera(camera, aspect), sun, 35.0f, 512);
    struct Case
    {
        const char* name;
        float turnDegrees;
        float stepMetres;
        Vector3 sunNow;
        bool held;
    };
    // Each case changes one thing from that camera: turn, step or sun. One degree or half a metre
    // keeps the box; 20 degrees, 3 m or a different sun direction does not, since a map drawn for
    // another sun would have its shadows in the wrong place.
    const Case cases[] = {
        {"a shake", 1.0f, 0.0f, sun, true},
        {"a short step", 0.0f, 0.5f, sun, true},
        {"a turn", 20.0f, 0.0f, sun, false},
        {"a walk", 0.0f, 3.0f, sun, false},
        {"the sun moved", 0.0f, 0.0f, {-0.5f, -0.8f, 0.45f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraDesc moved = camera;
        moved.rotation = Euler(0.0f, 30.0f + c.turnDegrees, 0.0f);
        moved.position.x += c.stepMetres;
        const RenderView view = RenderView::FromCamera(moved, aspect);
        const ShadowFrame fresh = ShadowFrame::Fit(view, c.sunNow, 35.0f, 512);
        // Same view and sun as fresh, with the earlier frame offered as well; that last argument
        // is all that can make the two differ.
        const ShadowFrame kept = ShadowFrame::Fit(view, c.sunNow, 35.0f, 512, &before);
        // An exact comparison: a held box must be the earlier one bit for bit, as a map already
        // drawn with it is to be used again.
        const bool sameAsBefore = kept.lightViewProjection == before.lightViewProjection;
        EXPECT_EQ(sameAsBefore, c.held);
        if (!c.held)
        {
            // Once the box is let go, nothing of the earlier frame may remain in the new one.
            EXPECT_TRUE(kept.lightViewProjection == fresh.lightViewProjection);
        }
        // Held or not, the ground in front of the camera is in the map.
        const Vector3 ahead =
            Vector3(kept.shadowMatrix * Vector4(moved.position + view.forward * 20.0f, 1.0f));
        // A held box was fitted to the earlier camera, so this makes sure that the slack allowed
        // for holding does not leave ground 20 m ahead of the moved camera outside the map.
        EXPECT_GT(ahead.x, 0.0f);
        EXPECT_LT(ahead.x, 1.0f);
        EXPECT_GT(ahead.y, 0.0f);
        EXPECT_LT(ahead.y, 1.0f);
    }
}

} // namespace
} // namespace mordane
