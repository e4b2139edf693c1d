#include "app/render/mesh_pass.h"

#include <algorithm>
#include <cstring>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <thread>

#include "app/render/material.h"
#include "app/render/shader_sources.h"
#include "engine/log/log.h"

namespace mordane
{

namespace
{
constexpr int kInstanceFirstLocation = 3; // model columns 3..6, tint 7
constexpr float kOpaqueAlpha = 0.995f;
constexpr int kAlbedoUnit = 0;
constexpr int kShadowUnit = 1;
constexpr float kShadowOffsetTexels = 1.5f;
constexpr float kViewModelAmbientGain = 1.6f;
// Round meshes smaller than this radius on screen use the coarse mesh: the facets stay under a
// pixel or two and a crowd of people costs half the triangles.
constexpr float kCoarseBelowPixels = 16.0f;
constexpr int kFineSegments = 16;
constexpr int kCoarseSegments = 8;
// Kept still shadow map: a rect or two around casters that settled or left it, and the whole map
// once most of it changed.
constexpr int kMaxShadowRects = 4;
constexpr double kWholeShadowShare = 0.5;
constexpr int kCasterMarginTexels = 1;
// Frames a caster must stand still before it joins the still map: people who only pause between
// steps stay with the movers rather than being drawn into it and out again.
constexpr int kSettleFrames = 30;

bool KeyLess(const auto& a, const auto& b)
{
    return std::memcmp(&a, &b, sizeof(a)) < 0;
}

// How a mesh's UV relates to its size: which scale axes stretch U and V and how many metres
// UV 0..1 spans at scale 1.
struct MeshUv
{
    bool box;
    Vector3 uAxis;
    Vector3 vAxis;
    Vector2 metres;
    float bottom;
    bool contactShade;
};

// The values go with the unscaled meshes and must change if their proportions do, or textures will
// stretch. Kinds without a case of their own take the plain one-metre mapping at the end.
MeshUv UvOf(RenderMesh kind)
{
    switch (kind)
    {
    case RenderMesh::Box:
        return {true, {}, {}, {1, 1}, -0.5f, true};
    case RenderMesh::Sphere:
        // At a diameter of 1 the way round the equator is pi and the way from pole to pole half of
        // that, hence these two lengths.
        return {false, {1, 0, 0}, {0, 1, 0}, {kPi, kPi * 0.5f}, -0.5f, true};
    case RenderMesh::Cylinder:
    case RenderMesh::Capsule:
        // Pi is again the way round at a diameter of 1; V spans the height of 2, from -1 to 1, so
        // the bottom sits at -1.
        return {false, {1, 0, 0}, {0, 1, 0}, {kPi, 2.0f}, -1.0f, true};
    case RenderMesh::Plane:
        return {false, {1, 0, 0}, {0, 0, 1}, {10, 10}, 0.0f, false};
    case RenderMesh::Quad:
    case RenderMesh::Count:
        break;
    }
    return {false, {1, 0, 0}, {0, 1, 0}, {1, 1}, -0.5f, false};
}

// Aims the five per-instance attributes at the given instance by moving their byte offsets, which
// lets a batch start anywhere in the buffer without a base-instance draw call. The mesh's vertex
// array and the instance buffer must both be bound, since glVertexAttribPointer records the
// current array buffer into the current vertex array.
void PointInstanceAttributes(std::size_t firstInstance)
{
    constexpr auto kStride = static_cast<GLsizei>(sizeof(float) * 20);
    // An instance is 20 floats, 80 bytes, and must match the layout of Instance. For instance 3
    // the base is 240, its model columns start at 240, 256, 272 and 288, and its tint at 304.
    const std::size_t base = firstInstance * sizeof(float) * 20;
    for (int i = 0; i < 5; ++i)
    {
        const GLuint location = static_cast<GLuint>(kInstanceFirstLocation + i);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, kStride,
            reinterpret_cast<const void*>(base + static_cast<std::size_t>(i) * sizeof(float) * 4));
    }
}

Vector3 Rgb(const Color& c)
{
    return {c.r, c.g, c.b};
}

// Half the size of a mesh's own box: every vertex lies within it.
Vector3 HalfExtents(RenderMesh kind)
{
    switch (kind)
    {
    case RenderMesh::Cylinder:
    case RenderMesh::Capsule:
        return {0.5f, 1.0f, 0.5f};
    case RenderMesh::Plane:
        return {5.0f, 0.0f, 5.0f};
    case RenderMesh::Quad:
        return {0.5f, 0.5f, 0.0f};
    default:
        return Vector3(0.5f);
    }
}

// Scales the mesh's bounding radius by the longest of the three model axes, so a mesh stretched
// unevenly is never given too small a sphere: scales of 1, 3 and 1 count as 3.
float Radius(const MeshDraw& d)
{
    const float scale = std::max({glm::length(Vector3(d.model[0])), glm::length(Vector3(d.model[1])),
                                  glm::length(Vector3(d.model[2]))});
    return MeshBoundingRadius(d.mesh) * scale;
}
} // namespace

// Kinds with no coarse version fall through to their ordinary slot, so callers may ask for coarse
// without checking the kind.
int MeshPass::SlotOf(RenderMesh kind, bool coarse)
{
    if (coarse)
    {
        switch (kind)
        {
        case RenderMesh::Sphere:
            return kCoarseSlotFirst;
        case RenderMesh::Cylinder:
            return kCoarseSlotFirst + 1;
        case RenderMesh::Capsule:
            return kCoarseSlotFirst + 2;
        default:
            break;
        }
    }
    return static_cast<int>(kind);
}

// The inverse of SlotOf as far as the kind goes. The order of kCoarse must match the coarse cases
// there, or a batch would get the UV settings of another shape.
RenderMesh MeshPass::KindOfSlot(int slot)
{
    constexpr RenderMesh kCoarse[] = {RenderMesh::Sphere, RenderMesh::Cylinder, RenderMesh::Capsule};
    return slot < kCoarseSlotFirst ? static_cast<RenderMesh>(slot) : kCoarse[slot - kCoarseSlotFirst];
}

bool MeshPass::FlatFaced(RenderMesh kind)
{
    return kind == RenderMesh::Box || kind == RenderMesh::Plane || kind == RenderMesh::Quad;
}

bool MeshPass::BuildProgram(Program& p, bool detail, int sun, int lightSlots, std::string& error)
{
    p.built = true;
    std::string defines = "#define LIGHT_SLOTS " + std::to_string(lightSlots) + "\n";
    if (detail)
    {
        defines += "#define SURFACE_DETAIL 1\n";
    }
    if (sun == kSunShadowed)
    {
        defines += "#define SHADOWS 1\n";
    }
    if (sun == kSunAway)
    {
        defines += "#define SHADED_SIDE 1\n";
    }
    const std::string name = std::string("mesh") + (detail ? " detail" : "") +
                             (sun == kSunShadowed ? " shadows" : (sun == kSunAway ? " shaded side" : "")) +
                             " lights " + std::to_string(lightSlots);
    if (!p.shader.Build(name, shaders::kMeshVertex, shaders::kMeshFragment, api_, error, defines))
    {
        p.failed = true;
        return false;
    }
    const Shader& s = p.shader;
    p.viewProjection = s.Location("uViewProjection");
    p.boxUv = s.Location("uBoxUv");
    p.uAxis = s.Location("uUAxis");
    p.vAxis = s.Location("uVAxis");
    p.uvMetres = s.Location("uUvMetres");
    p.tilesPerMetre = s.Location("uTilesPerMetre");
    p.meshBottom = s.Location("uMeshBottom");
    p.contactShade = s.Location("uContactShade");
    p.sunSide = s.Location("uSunSide");
    p.cameraPosition = s.Location("uCameraPosition");
    p.toSun = s.Location("uToSun");
    p.sunColor = s.Location("uSunColor");
    p.skyAmbient = s.Location("uSkyAmbient");
    p.groundAmbient = s.Location("uGroundAmbient");
    p.fogColor = s.Location("uFogColor");
    p.fogDensity = s.Location("uFogDensity");
    p.specular = s.Location("uSpecular");
    p.shininess = s.Location("uShininess");
    p.relief = s.Location("uReliefMetres");
    p.lightPosition = s.Location("uLightPosition");
    p.lightColor = s.Location("uLightColor");
    p.shadowMatrix = s.Location("uShadowMatrix");
    p.shadowOffset = s.Location("uShadowOffset");
    s.SetSamplerUnit("uAlbedo", kAlbedoUnit);
    if (sun == kSunShadowed)
    {
        s.SetSamplerUnit("uShadowMap", kShadowUnit);
    }
    return true;
}

MeshPass::Program* MeshPass::GetProgram(bool detail, int sun, int lightChoice)
{
    Program& p = programs_[detail ? 1 : 0][sun][lightChoice];
    if (!p.built)
    {
        std::string error;
        if (!BuildProgram(p, detail, sun, kLightSlotChoices[lightChoice], error))
        {
            Log::Error(error);
        }
    }
    return p.failed ? nullptr : &p;
}

bool MeshPass::Init(GlApi api, int textureSize, int quality, bool allPrograms, std::string& error)
{
    api_ = api;
    const QualitySettings& q = QualityLevel(quality);
    for (int detail = 0; detail < 2; ++detail)
    {
        for (int sun = 0; sun < kSunProgramCount; ++sun)
        {
            // One program the quality uses is built now, so a driver that cannot build ours is told
            // at start-up; the rest when a frame first needs them (a level's first frame), which
            // keeps the ones a quality never draws with (up to a megabyte each) from being made.
            const bool wanted = allPrograms || ((detail == 1) == q.surfaceDetail && sun == kSunUnshadowed);
            for (int c = 0; c < (allPrograms ? kLightSlotChoiceCount : 1) && wanted; ++c)
            {
                if (!BuildProgram(programs_[detail][sun][c], detail == 1, sun, kLightSlotChoices[c], error))
                {
                    return false;
                }
            }
        }
    }
    if (!caster_.Build("shadow caster", shaders::kCasterVertex, shaders::kCasterFragment, api, error))
    {
        return false;
    }
    casterViewProjection_ = caster_.Location("uLightViewProjection");

    glGenBuffers(1, &instanceBuffer_);
    for (int slot = 0; slot < kMeshSlotCount; ++slot)
    {
        GpuMesh& mesh = meshes_[slot];
        mesh.Upload(BuildMesh(KindOfSlot(slot), slot < kCoarseSlotFirst ? kFineSegments : kCoarseSegments));
        mesh.Bind();
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (int i = 0; i < 5; ++i)
        {
            const GLuint location = static_cast<GLuint>(kInstanceFirstLocation + i);
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        PointInstanceAttributes(0);
    }
    glBindVertexArray(0);

    // The uploads stay on this thread (the GL thread), in UploadMaterials.
    if (materialPainter_.joinable())
    {
        materialPainter_.join();
    }
    materialsUploaded_ = false;
    materialImages_.assign(kRenderMaterialCount, RgbaImage{});
    materialPainter_ = std::thread(
        [this, textureSize]
        {
            for (int m = 0; m < kRenderMaterialCount; ++m)
            {
                GenerateMaterialImage(static_cast<RenderMaterial>(m), textureSize,
                                      materialImages_[static_cast<std::size_t>(m)]);
            }
        });
    trilinear_ = -1;
    bucketCounts_.assign(static_cast<std::size_t>(kMeshSlotCount * kRenderMaterialCount), 0);
    bucketNearest_.assign(bucketCounts_.size(), 0.0f);
    return true;
}

MeshPass::~MeshPass()
{
    if (materialPainter_.joinable())
    {
        materialPainter_.join();
    }
}

void MeshPass::UploadMaterials()
{
    if (materialsUploaded_)
    {
        return;
    }
    if (materialPainter_.joinable())
    {
        materialPainter_.join();
    }
    for (int m = 0; m < kRenderMaterialCount && m < static_cast<int>(materialImages_.size()); ++m)
    {
        materials_[m].Upload(materialImages_[static_cast<std::size_t>(m)], {TextureWrap::Repeat, true, true});
    }
    // On the GPU now; the pictures need not stay in memory too.
    std::vector<RgbaImage>().swap(materialImages_);
    materialsUploaded_ = true;
    trilinear_ = -1;
}

void MeshPass::Release()
{
    if (materialPainter_.joinable())
    {
        materialPainter_.join();
    }
    std::vector<RgbaImage>().swap(materialImages_);
    materialsUploaded_ = false;
    for (auto& byDetail : programs_)
    {
        for (auto& bySun : byDetail)
        {
            for (Program& program : bySun)
            {
                program.shader.Release();
                program.built = false;
                program.failed = false;
            }
        }
    }
    caster_.Release();
    for (GpuMesh& mesh : meshes_)
    {
        mesh.Release();
    }
    for (Texture& texture : materials_)
    {
        texture.Release();
    }
    if (instanceBuffer_ != 0)
    {
        glDeleteBuffers(1, &instanceBuffer_);
        instanceBuffer_ = 0;
        instanceCapacity_ = 0;
    }
    frame_ = nullptr;
    stillCurrent_ = false;
    moversDrawn_ = false;
    casterHistory_.clear();
}

// Ranks the frame's lights and packs the best into the arrays that SetFrameUniforms uploads. The
// count is held to the quality level, the shader's limit and the number of lights there are.
int MeshPass::PickLights(const FrameDesc& frame, const RenderView& view, const QualitySettings& quality)
{
    // The lights that matter most for this view: bright, wide and near the camera.
    const int wanted =
        std::min({quality.maxPointLights, shaders::kMaxPointLights, static_cast<int>(frame.lights.size())});
    lightOrder_.clear();
    for (int i = 0; i < static_cast<int>(frame.lights.size()); ++i)
    {
        lightOrder_.push_back(i);
    }
    auto score = [&](int i)
    {
        const PointLightDraw& light = frame.lights[static_cast<std::size_t>(i)];
        // Intensity 2 and range 10 score 20 at the camera but 4 at four metres from it. The added
        // 1 keeps the division finite at distance zero.
        return light.intensity * light.range / (1.0f + Distance(light.position, view.position));
    };
    // Only the leading entries need to be in order, so the rest of the list is left unsorted.
    std::partial_sort(lightOrder_.begin(), lightOrder_.begin() + wanted, lightOrder_.end(),
                      [&](int a, int b) { return score(a) > score(b); });
    // Slots past the chosen lights must stay black, because BeginMeshState rounds the slot count
    // up and uploads the spare ones as well.
    std::fill(std::begin(lightPositions_), std::end(lightPositions_), 0.0f);
    std::fill(std::begin(lightColors_), std::end(lightColors_), 0.0f);
    for (int n = 0; n < wanted; ++n)
    {
        const PointLightDraw& light =
            frame.lights[static_cast<std::size_t>(lightOrder_[static_cast<std::size_t>(n)])];
        const float range = std::max(light.range, 0.01f);
        lightPositions_[n * 4 + 0] = light.position.x;
        lightPositions_[n * 4 + 1] = light.position.y;
        lightPositions_[n * 4 + 2] = light.position.z;
        // Stored as the inverse square of the range, 0.04 for a range of 5 m. The floor on the
        // range keeps a light of range zero from dividing by zero.
        lightPositions_[n * 4 + 3] = 1.0f / (range * range);
        lightColors_[n * 3 + 0] = light.color.r * light.intensity;
        lightColors_[n * 3 + 1] = light.color.g * light.intensity;
        lightColors_[n * 3 + 2] = light.color.b * light.intensity;
    }
    return wanted;
}

// Expects the program to be in use already, as glUniform calls act on the current program. The
// light arrays and shadow data are those left by Prepare.
void MeshPass::SetFrameUniforms(const Program& p, const RenderView& view, int lightSlots,
                                const ShadowMap* shadowMap) const
{
    const SceneLighting& l = frame_->lighting;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view.position));
    // The scene stores the direction the light travels; the shader is given the opposite, from the
    // surface towards the sun.
    const Vector3 toSun = -Normalized(l.sunDirection);
    glUniform3fv(p.toSun, 1, glm::value_ptr(toSun));
    const Vector3 sun = Rgb(l.sunColor) * l.sunIntensity;
    glUniform3fv(p.sunColor, 1, glm::value_ptr(sun));
    const Vector3 sky = Rgb(l.skyAmbient);
    const Vector3 ground = Rgb(l.groundAmbient);
    const Vector3 fog = Rgb(l.fogColor);
    glUniform3fv(p.skyAmbient, 1, glm::value_ptr(sky));
    glUniform3fv(p.groundAmbient, 1, glm::value_ptr(ground));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(fog));
    // Turning fog off is done with a density of zero, so it needs no shader variant of its own.
    glUniform1f(p.fogDensity, l.fog ? l.fogDensity : 0.0f);
    if (lightSlots > 0)
    {
        glUniform4fv(p.lightPosition, lightSlots, lightPositions_);
        glUniform3fv(p.lightColor, lightSlots, lightColors_);
    }
    // A null map goes with a program built without shadows, so the matrix and offset are left
    // alone.
    if (shadowMap != nullptr)
    {
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadow_.shadowMatrix));
        glUniform1f(p.shadowOffset, shadow_.texelMetres * kShadowOffsetTexels);
        shadowMap->BindTexture(kShadowUnit);
    }
}

void MeshPass::SetMeshUniforms(const Program& p, RenderMesh mesh, Faces faces) const
{
    const MeshUv uv = UvOf(mesh);
    glUniform1i(p.boxUv, uv.box ? 1 : 0);
    glUniform3fv(p.uAxis, 1, glm::value_ptr(uv.uAxis));
    glUniform3fv(p.vAxis, 1, glm::value_ptr(uv.vAxis));
    glUniform2fv(p.uvMetres, 1, glm::value_ptr(uv.metres));
    glUniform1f(p.meshBottom, uv.bottom);
    glUniform1i(p.contactShade, uv.contactShade ? 1 : 0);
    glUniform1i(p.sunSide, faces == Faces::Sunward && FlatFaced(mesh) ? 1 : 0);
}

void MeshPass::SetMaterialUniforms(const Program& p, RenderMaterial material) const
{
    const MaterialLook& look = LookOf(material);
    materials_[static_cast<int>(material)].Bind(kAlbedoUnit);
    // The shader multiplies metres by this: a tile of 2 m gives 0.5 tiles per metre.
    glUniform1f(p.tilesPerMetre, 1.0f / look.tileMetres);
    glUniform1f(p.specular, look.specular);
    glUniform1f(p.shininess, look.shininess);
    glUniform1f(p.relief, look.reliefMetres);
}

// Changes texture state only when the setting differs from the last one applied, so calling it
// every frame costs almost nothing.
void MeshPass::SetFiltering(bool trilinear)
{
    if (trilinear_ == (trilinear ? 1 : 0))
    {
        return;
    }
    trilinear_ = trilinear ? 1 : 0;
    for (Texture& texture : materials_)
    {
        glBindTexture(GL_TEXTURE_2D, texture.id());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    }
}

// Sends the whole instance array in one go; it must run after Prepare has written every range,
// since all draws of the frame read this buffer.
void MeshPass::Upload()
{
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(Instance);
    // Grows at least twofold, so a slowly rising count does not resize every frame: with room for
    // 100 instances (8000 bytes), needing 101 raises it to 16000 bytes.
    if (bytes > instanceCapacity_)
    {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    }
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void MeshPass::DrawBatches(const Program* p, int firstBatch, int endBatch, RenderStats& stats, Faces faces)
{
    // Without a program (the casters) the key is the mesh alone.
    int boundMesh = -1;
    int boundMaterial = -1;
    for (int b = firstBatch; b < endBatch; ++b)
    {
        const Batch& batch = batches_[static_cast<std::size_t>(b)];
        const int mesh = p != nullptr ? batch.key / kRenderMaterialCount : batch.key;
        if (faces == Faces::FlatAway && !FlatFaced(KindOfSlot(mesh)))
        {
            continue;
        }
        if (mesh != boundMesh)
        {
            meshes_[mesh].Bind();
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            if (p != nullptr)
            {
                SetMeshUniforms(*p, KindOfSlot(mesh), faces);
            }
            boundMesh = mesh;
        }
        if (p != nullptr)
        {
            const int material = batch.key % kRenderMaterialCount;
            if (material != boundMaterial)
            {
                SetMaterialUniforms(*p, static_cast<RenderMaterial>(material));
                boundMaterial = material;
            }
        }
        PointInstanceAttributes(static_cast<std::size_t>(batch.first));
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[mesh].indexCount(), GL_UNSIGNED_SHORT, nullptr,
                                batch.count);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
}

void MeshPass::Prepare(const FrameDesc& frame, const RenderView& view, float focalPixels,
                       const QualitySettings& quality, const ShadowFrame* shadow, bool keepStillShadows,
                       RenderStats& stats)
{
    BeginFrame(frame, view, focalPixels, quality, shadow);
    Cull(frame, shadow, stats);
    stats.shadowCasters = static_cast<int>(casters_.size());
    PlanShadowRedraw(frame, shadow, quality.shadowMapSize, keepStillShadows, stats);
    const int solidCount = static_cast<int>(visible_.size());
    const int total = solidCount + static_cast<int>(transparent_.size()) + static_cast<int>(casters_.size()) +
                      static_cast<int>(viewModel_.size());
    stats.meshesDrawn +=
        solidCount + static_cast<int>(transparent_.size()) + static_cast<int>(viewModel_.size());
    if (total == 0)
    {
        return;
    }
    UploadMaterials();
    instances_.resize(static_cast<std::size_t>(total));
    BatchSolid(frame);
    BatchSeeThrough(frame, solidCount);
    const int viewModelFirst = BatchCasters(frame, solidCount + static_cast<int>(transparent_.size()));
    BatchViewModel(frame, viewModelFirst);
    Upload();

    SetFiltering(quality.trilinear);
    lights_ = PickLights(frame, view, quality);
    stats.pointLights = lights_;
}

void MeshPass::BeginFrame(const FrameDesc& frame, const RenderView& view, float focalPixels,
                          const QualitySettings& quality, const ShadowFrame* shadow)
{
    frame_ = &frame;
    view_ = view;
    focalPixels_ = focalPixels;
    detail_ = quality.surfaceDetail;
    if (shadow != nullptr)
    {
        shadow_ = *shadow;
    }
    std::fill(bucketCounts_.begin(), bucketCounts_.end(), 0);
    std::fill(bucketNearest_.begin(), bucketNearest_.end(), std::numeric_limits<float>::max());
    visible_.clear();
    transparent_.clear();
    casters_.clear();
    viewModel_.clear();
    batches_.clear();
    shadowSegmentBatchEnds_.clear();
    solidBatches_ = seeThroughEnd_ = castersEnd_ = viewModelSolidEnd_ = 0;
}

int MeshPass::KeyOf(const MeshDraw& d) const
{
    const float distance = std::max(Distance(Vector3(d.model[3]), view_.position), 0.01f);
    const bool coarse = Radius(d) / distance * focalPixels_ < kCoarseBelowPixels;
    return SlotOf(d.mesh, coarse) * kRenderMaterialCount + static_cast<int>(d.material);
}

void MeshPass::WriteInstance(Instance& out, const MeshDraw& d)
{
    std::memcpy(out.model, glm::value_ptr(d.model), sizeof(out.model));
    out.tint[0] = d.tint.r;
    out.tint[1] = d.tint.g;
    out.tint[2] = d.tint.b;
    out.tint[3] = d.tint.a;
}

void MeshPass::AddToBatch(int groupStart, int key, int instance, float nearest)
{
    if (static_cast<int>(batches_.size()) > groupStart && batches_.back().key == key)
    {
        ++batches_.back().count;
    }
    else
    {
        batches_.push_back({key, instance, 1, nearest});
    }
}

void MeshPass::Cull(const FrameDesc& frame, const ShadowFrame* shadow, RenderStats& stats)
{
    // Cull for the camera and for the sun; count each solid draw into its mesh+material bucket.
    const int drawCount = static_cast<int>(frame.meshes.size());
    for (int i = 0; i < drawCount; ++i)
    {
        const MeshDraw& d = frame.meshes[static_cast<std::size_t>(i)];
        if (d.tint.a <= 0.0f)
        {
            continue;
        }
        const bool solid = d.tint.a >= kOpaqueAlpha;
        if (d.viewModel)
        {
            // In front of the camera whenever it exists, and it throws no shadow on the world.
            viewModel_.push_back({solid ? 0.0f : 1.0f, i});
            continue;
        }
        const Vector3 center(d.model[3]);
        const float radius = Radius(d);
        // Floors receive shadows but throw none worth a draw.
        if (shadow != nullptr && solid && d.castShadows && d.mesh != RenderMesh::Plane &&
            shadow->SphereInside(center, radius))
        {
            casters_.push_back(i);
        }
        if (!view_.SphereVisible(center, radius))
        {
            ++stats.meshesCulled;
            continue;
        }
        const float distance = glm::dot(center - view_.position, view_.forward);
        if (!solid)
        {
            transparent_.push_back({distance, i});
            continue;
        }
        // The nearest point of its bounds, so a long wall beside the camera counts as near.
        const int key = KeyOf(d);
        visible_.push_back({distance - radius, i, key});
        // Buckets are drawn in the order of their nearest member, hidden ones included: where
        // boxes touch, what is drawn first shows, so leaving out hidden ones must not reorder.
        float& nearest = bucketNearest_[static_cast<std::size_t>(key)];
        nearest = std::min(nearest, distance - radius);
    }
    CullHidden(frame, stats);
    for (const Sorted& v : visible_)
    {
        ++bucketCounts_[static_cast<std::size_t>(v.key)];
    }
}

void MeshPass::CullHidden(const FrameDesc& frame, RenderStats& stats)
{
    // Boxes smaller than this on screen hide too little to be worth drawing into the buffer, and
    // the buffer takes this many at most, the biggest first.
    constexpr float kOccluderPixels = 32.0f;
    constexpr int kMostOccluders = 32;
    occlusionDrawn_ = false;
    if (!occlusionCulling_ || visible_.empty())
    {
        return;
    }
    occluders_.clear();
    for (const Sorted& v : visible_)
    {
        const MeshDraw& d = frame.meshes[static_cast<std::size_t>(v.draw)];
        // Boxes, and the ground they stand on (it hides the sky below the horizon).
        if (d.mesh != RenderMesh::Box && d.mesh != RenderMesh::Plane)
        {
            continue;
        }
        const float distance = std::max(Distance(Vector3(d.model[3]), view_.position), 0.5f);
        const float pixels = Radius(d) / distance * focalPixels_;
        if (pixels >= kOccluderPixels)
        {
            occluders_.push_back({pixels, v.draw}); // (pixels in place of a distance)
        }
    }
    if (occluders_.empty())
    {
        return;
    }
    const auto kept = std::min(occluders_.size(), static_cast<std::size_t>(kMostOccluders));
    std::partial_sort(occluders_.begin(), occluders_.begin() + static_cast<std::ptrdiff_t>(kept),
                      occluders_.end(),
                      [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
    const Matrix4& p = view_.projection;
    occlusion_.Begin(view_.viewProjection, p[1][1] / std::max(p[0][0], 1e-6f), view_.position);
    for (std::size_t i = 0; i < kept; ++i)
    {
        const MeshDraw& d = frame.meshes[static_cast<std::size_t>(occluders_[i].draw)];
        if (d.mesh == RenderMesh::Plane)
        {
            occlusion_.AddFloor(d.model, HalfExtents(RenderMesh::Plane));
        }
        else
        {
            occlusion_.AddBox(d.model, HalfExtents(RenderMesh::Box));
        }
    }
    occlusionDrawn_ = !occlusion_.empty();
    auto hidden = [&](const Sorted& v)
    {
        const MeshDraw& d = frame.meshes[static_cast<std::size_t>(v.draw)];
        if (!occlusion_.Hidden(d.model, HalfExtents(d.mesh)))
        {
            return false;
        }
        ++stats.meshesCulled;
        ++stats.meshesOccluded;
        return true;
    };
    std::erase_if(visible_, hidden);
    std::erase_if(transparent_, hidden);
}

SceneRect MeshPass::OpenSky() const
{
    return occlusionDrawn_ ? occlusion_.OpenBounds(view_.farClip) : SceneRect{};
}

PixelRect MeshPass::CasterTexels(int slot, const float* model, int mapSize) const
{
    // The mesh's own box through its placement into the sun's view: a long wall covers a strip
    // of the map, not the square around its bounding sphere.
    const Vector3 half = HalfExtents(KindOfSlot(slot));
    Matrix4 m;
    std::memcpy(glm::value_ptr(m), model, sizeof(float) * 16);
    const Matrix4 toMap = shadow_.lightViewProjection * m;
    float x0 = 1e30f;
    float y0 = 1e30f;
    float x1 = -1e30f;
    float y1 = -1e30f;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector4 local((corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                            (corner & 4) != 0 ? half.z : -half.z, 1.0f);
        const Vector4 p = toMap * local;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const float texels = static_cast<float>(mapSize) * 0.5f;
    auto toTexel = [&](float ndc) { return (Clamp(ndc, -2.0f, 2.0f) + 1.0f) * texels; };
    const PixelRect r{static_cast<int>(std::floor(toTexel(x0))) - kCasterMarginTexels,
                      static_cast<int>(std::floor(toTexel(y0))) - kCasterMarginTexels,
                      static_cast<int>(std::ceil(toTexel(x1))) + kCasterMarginTexels,
                      static_cast<int>(std::ceil(toTexel(y1))) + kCasterMarginTexels};
    return Intersection(r, {0, 0, mapSize, mapSize});
}

void MeshPass::PlanShadowRedraw(const FrameDesc& frame, const ShadowFrame* shadow, int mapSize,
                                bool keepStill, RenderStats& stats)
{
    shadowDirty_.Clear();
    stillWhole_ = true;
    shadowSegmentEnds_.clear();
    moversFirst_ = static_cast<int>(casters_.size());
    copyStill_ = false;
    if (shadow == nullptr)
    {
        stillCurrent_ = false;
        casterHistory_.clear();
        shadowSegmentEnds_.push_back(moversFirst_);
        return;
    }
    // How long each caster has stood where it is: the same mesh at the same placement as the
    // frame before. Without a frame before (the level's first, or shadows just turned on) all of
    // them count as standing.
    const bool history = !casterHistory_.empty() || stillCurrent_;
    casterKeys_.resize(casters_.size());
    for (std::size_t i = 0; i < casters_.size(); ++i)
    {
        const MeshDraw& d = frame.meshes[static_cast<std::size_t>(casters_[i])];
        casterKeys_[i].key.slot = SlotOf(d.mesh, true);
        std::memcpy(casterKeys_[i].key.model, glm::value_ptr(d.model), sizeof(casterKeys_[i].key.model));
        casterKeys_[i].caster = casters_[i];
        casterKeys_[i].frames = history ? 0 : kSettleFrames;
    }
    std::sort(casterKeys_.begin(), casterKeys_.end(),
              [](const AgedCaster& a, const AgedCaster& b) { return KeyLess(a.key, b.key); });
    for (std::size_t a = 0, b = 0; a < casterKeys_.size() && b < casterHistory_.size();)
    {
        if (KeyLess(casterKeys_[a].key, casterHistory_[b].key))
        {
            ++a;
        }
        else if (KeyLess(casterHistory_[b].key, casterKeys_[a].key))
        {
            ++b;
        }
        else
        {
            casterKeys_[a++].frames = std::min(casterHistory_[b++].frames + 1, kSettleFrames);
        }
    }
    casterHistory_.swap(casterKeys_);

    // The casters that have stood long enough are kept in the still map, and the rest drawn
    // over a copy of it every frame: a few people walking about no longer cost the whole map.
    // Without a still map everything is drawn into the map whole.
    casters_.clear();
    settledKeys_.clear();
    for (const AgedCaster& c : casterHistory_)
    {
        if (keepStill && c.frames >= kSettleFrames)
        {
            casters_.push_back(c.caster);
            settledKeys_.push_back(c.key);
        }
    }
    const int settled = static_cast<int>(casters_.size());
    for (const AgedCaster& c : casterHistory_)
    {
        if (!keepStill || c.frames < kSettleFrames)
        {
            casters_.push_back(c.caster);
        }
    }
    moversFirst_ = settled;
    const bool sameBox = keepStill && stillCurrent_ && drawnMapSize_ == mapSize &&
                         std::memcmp(glm::value_ptr(drawnLightViewProjection_),
                                     glm::value_ptr(shadow->lightViewProjection), sizeof(Matrix4)) == 0;
    if (sameBox)
    {
        // Both lists sorted: what is in one and not the other moved, came, went or settled.
        std::size_t a = 0;
        std::size_t b = 0;
        while (a < settledKeys_.size() || b < stillKeys_.size())
        {
            if (b == stillKeys_.size() ||
                (a < settledKeys_.size() && KeyLess(settledKeys_[a], stillKeys_[b])))
            {
                shadowDirty_.Add(CasterTexels(settledKeys_[a].slot, settledKeys_[a].model, mapSize));
                ++a;
            }
            else if (a == settledKeys_.size() || KeyLess(stillKeys_[b], settledKeys_[a]))
            {
                shadowDirty_.Add(CasterTexels(stillKeys_[b].slot, stillKeys_[b].model, mapSize));
                ++b;
            }
            else
            {
                ++a;
                ++b;
            }
        }
        shadowDirty_.Merge(kMaxShadowRects);
        stillWhole_ = static_cast<double>(shadowDirty_.area()) >
                      kWholeShadowShare * static_cast<double>(mapSize) * static_cast<double>(mapSize);
    }
    stillKeys_.swap(settledKeys_);
    drawnLightViewProjection_ = shadow->lightViewProjection;
    drawnMapSize_ = mapSize;
    stillCurrent_ = keepStill;
    const bool stillChanged = stillWhole_ || !shadowDirty_.rects().empty();
    const bool movers = moversFirst_ < static_cast<int>(casters_.size());
    copyStill_ = keepStill && (stillChanged || movers || moversDrawn_);
    moversDrawn_ = keepStill && movers;
    const double texels = static_cast<double>(mapSize) * static_cast<double>(mapSize);
    stats.shadowRedrawn = stillWhole_ ? 1.0 : static_cast<double>(shadowDirty_.area()) / texels;
    stats.shadowMovers = keepStill ? static_cast<int>(casters_.size()) - moversFirst_ : 0;
    if (stillWhole_)
    {
        shadowSegmentEnds_.push_back(moversFirst_);
        shadowSegmentEnds_.push_back(static_cast<int>(casters_.size()));
        return;
    }
    // Each redrawn rect draws again only the settled casters that reach into it; when those add
    // up to more than all of them, drawing the whole still map costs less.
    casterRects_.resize(static_cast<std::size_t>(settled));
    for (std::size_t i = 0; i < stillKeys_.size(); ++i)
    {
        // stillKeys_ lists the settled casters in the order casters_ has them.
        casterRects_[i] = CasterTexels(stillKeys_[i].slot, stillKeys_[i].model, mapSize);
    }
    std::size_t chosen = 0;
    for (const PixelRect& dirty : shadowDirty_.rects())
    {
        for (const PixelRect& r : casterRects_)
        {
            chosen += Intersection(r, dirty).empty() ? 0 : 1;
        }
    }
    if (chosen > static_cast<std::size_t>(settled))
    {
        stillWhole_ = true;
        stats.shadowRedrawn = 1.0;
        shadowSegmentEnds_.push_back(moversFirst_);
        shadowSegmentEnds_.push_back(static_cast<int>(casters_.size()));
        return;
    }
    shadowCasterPool_.assign(casters_.begin(), casters_.end());
    casters_.clear();
    for (const PixelRect& dirty : shadowDirty_.rects())
    {
        for (int i = 0; i < settled; ++i)
        {
            if (!Intersection(casterRects_[static_cast<std::size_t>(i)], dirty).empty())
            {
                casters_.push_back(shadowCasterPool_[static_cast<std::size_t>(i)]);
            }
        }
        shadowSegmentEnds_.push_back(static_cast<int>(casters_.size()));
    }
    moversFirst_ = static_cast<int>(casters_.size());
    casters_.insert(casters_.end(), shadowCasterPool_.begin() + settled, shadowCasterPool_.end());
    shadowSegmentEnds_.push_back(static_cast<int>(casters_.size()));
}

void MeshPass::BatchSolid(const FrameDesc& frame)
{
    // Solid draws grouped by bucket, near to far inside each; batches ordered by their nearest
    // member, ground planes last (they lie under everything).
    // Equal distances (a stack of crates seen level) keep the frame's order: which of two
    // touching boxes is drawn first shows where they meet, and must not hang on what else is in
    // the list.
    std::sort(visible_.begin(), visible_.end(),
              [](const Sorted& a, const Sorted& b)
              { return a.distance < b.distance || (a.distance == b.distance && a.draw < b.draw); });
    int offset = 0;
    for (int key = 0; key < static_cast<int>(bucketCounts_.size()); ++key)
    {
        const int count = bucketCounts_[static_cast<std::size_t>(key)];
        if (count > 0)
        {
            batches_.push_back({key, offset, 0, 0.0f});
            bucketCounts_[static_cast<std::size_t>(key)] = static_cast<int>(batches_.size()) - 1;
            offset += count;
        }
    }
    for (const Sorted& v : visible_)
    {
        const MeshDraw& d = frame.meshes[static_cast<std::size_t>(v.draw)];
        Batch& batch = batches_[static_cast<std::size_t>(bucketCounts_[static_cast<std::size_t>(v.key)])];
        if (batch.count == 0)
        {
            batch.nearest = bucketNearest_[static_cast<std::size_t>(batch.key)];
        }
        WriteInstance(instances_[static_cast<std::size_t>(batch.first + batch.count)], d);
        ++batch.count;
    }
    std::sort(batches_.begin(), batches_.end(),
              [](const Batch& a, const Batch& b)
              {
                  const bool groundA = a.key / kRenderMaterialCount == static_cast<int>(RenderMesh::Plane);
                  const bool groundB = b.key / kRenderMaterialCount == static_cast<int>(RenderMesh::Plane);
                  // (Plane has no coarse slot, so its slot is its kind.)
                  if (groundA != groundB)
                  {
                      return groundB;
                  }
                  return a.nearest < b.nearest;
              });
    solidBatches_ = static_cast<int>(batches_.size());
}

void MeshPass::BatchSeeThrough(const FrameDesc& frame, int firstInstance)
{
    // See-through draws far to near; neighbours with the same mesh and material share a batch.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Sorted& a, const Sorted& b)
              { return a.distance > b.distance || (a.distance == b.distance && a.draw < b.draw); });
    for (std::size_t t = 0; t < transparent_.size(); ++t)
    {
        const MeshDraw& d = frame.meshes[static_cast<std::size_t>(transparent_[t].draw)];
        const int index = firstInstance + static_cast<int>(t);
        WriteInstance(instances_[static_cast<std::size_t>(index)], d);
        AddToBatch(solidBatches_, KeyOf(d), index, transparent_[t].distance);
    }
    seeThroughEnd_ = static_cast<int>(batches_.size());
}

int MeshPass::BatchCasters(const FrameDesc& frame, int firstInstance)
{
    // Casters by mesh alone (the sun sees no materials), round ones coarse: a shadow shows no facets.
    // (std::sort with the index as tie-break: a stable sort would allocate every frame.) Each
    // redrawn rect of a kept map has its own run of casters and batches.
    int index = firstInstance;
    int segmentStart = 0;
    shadowSegmentBatchEnds_.clear();
    for (const int segmentEnd : shadowSegmentEnds_)
    {
        std::sort(casters_.begin() + segmentStart, casters_.begin() + segmentEnd,
                  [&](int a, int b)
                  {
                      const RenderMesh ma = frame.meshes[static_cast<std::size_t>(a)].mesh;
                      const RenderMesh mb = frame.meshes[static_cast<std::size_t>(b)].mesh;
                      return ma != mb ? ma < mb : a < b;
                  });
        const int groupStart = static_cast<int>(batches_.size());
        for (int i = segmentStart; i < segmentEnd; ++i)
        {
            const MeshDraw& d = frame.meshes[static_cast<std::size_t>(casters_[static_cast<std::size_t>(i)])];
            WriteInstance(instances_[static_cast<std::size_t>(index)], d);
            AddToBatch(groupStart, SlotOf(d.mesh, true), index, 0.0f);
            ++index;
        }
        shadowSegmentBatchEnds_.push_back(static_cast<int>(batches_.size()));
        segmentStart = segmentEnd;
    }
    castersEnd_ = static_cast<int>(batches_.size());
    return index;
}

void MeshPass::BatchViewModel(const FrameDesc& frame, int firstInstance)
{
    // The view model: solid parts grouped by mesh and material, then the see-through ones in
    // the order given (a handful of parts: no depth sort).
    std::sort(viewModel_.begin(), viewModel_.end(),
              [&](const Sorted& a, const Sorted& b)
              {
                  if (a.distance != b.distance)
                  {
                      return a.distance < b.distance;
                  }
                  const int ka =
                      a.distance == 0.0f ? KeyOf(frame.meshes[static_cast<std::size_t>(a.draw)]) : 0;
                  const int kb =
                      b.distance == 0.0f ? KeyOf(frame.meshes[static_cast<std::size_t>(b.draw)]) : 0;
                  return ka != kb ? ka < kb : a.draw < b.draw;
              });
    int index = firstInstance;
    int solidEnd = -1; // the first see-through batch, once there is one
    for (const Sorted& v : viewModel_)
    {
        const MeshDraw& d = frame.meshes[static_cast<std::size_t>(v.draw)];
        WriteInstance(instances_[static_cast<std::size_t>(index)], d);
        const int key = SlotOf(d.mesh, false) * kRenderMaterialCount + static_cast<int>(d.material);
        if (v.distance != 0.0f && solidEnd < 0)
        {
            solidEnd = static_cast<int>(batches_.size());
        }
        AddToBatch(solidEnd < 0 ? castersEnd_ : solidEnd, key, index, 0.0f);
        ++index;
    }
    viewModelSolidEnd_ = solidEnd < 0 ? static_cast<int>(batches_.size()) : solidEnd;
}

void MeshPass::DrawShadowCasters(const ShadowMap& working, const ShadowMap* still, RenderStats& stats)
{
    if (frame_ == nullptr)
    {
        return;
    }
    const int segments = static_cast<int>(shadowSegmentBatchEnds_.size());
    const int stillEnd =
        segments > 1 ? shadowSegmentBatchEnds_[static_cast<std::size_t>(segments - 2)] : seeThroughEnd_;
    caster_.Use();
    glUniformMatrix4fv(casterViewProjection_, 1, GL_FALSE, glm::value_ptr(shadow_.lightViewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Pushed back a little so lit surfaces do not shadow themselves in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    if (still == nullptr)
    {
        working.BeginDraw();
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawBatches(nullptr, seeThroughEnd_, castersEnd_, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    if (stillWhole_ || !shadowDirty_.rects().empty())
    {
        still->BeginDraw();
        if (stillWhole_)
        {
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawBatches(nullptr, seeThroughEnd_, stillEnd, stats);
        }
        else
        {
            glEnable(GL_SCISSOR_TEST);
            int firstBatch = seeThroughEnd_;
            for (std::size_t i = 0; i < shadowDirty_.rects().size(); ++i)
            {
                const PixelRect& r = shadowDirty_.rects()[i];
                glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
                glClear(GL_DEPTH_BUFFER_BIT);
                // (No batches at all when the frame has nothing to draw but the clearing.)
                const int endBatch =
                    i < shadowSegmentBatchEnds_.size() ? shadowSegmentBatchEnds_[i] : firstBatch;
                DrawBatches(nullptr, firstBatch, endBatch, stats);
                firstBatch = endBatch;
            }
            glDisable(GL_SCISSOR_TEST);
        }
    }
    if (copyStill_)
    {
        working.CopyFrom(*still);
        if (stillEnd < castersEnd_)
        {
            working.BeginDraw();
            DrawBatches(nullptr, stillEnd, castersEnd_, stats);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

int MeshPass::LightChoice() const
{
    int choice = 0;
    while (kLightSlotChoices[choice] < lights_)
    {
        ++choice;
    }
    return choice;
}

void MeshPass::BeginMeshState(const ShadowMap* shadowMap, const RenderView& view, Program*& program,
                              int& lightSlots)
{
    const int choice = LightChoice();
    lightSlots = kLightSlotChoices[choice];
    program = GetProgram(detail_, shadowMap != nullptr ? kSunShadowed : kSunUnshadowed, choice);
    if (program == nullptr)
    {
        return;
    }
    program->shader.Use();
    SetFrameUniforms(*program, view, lightSlots, shadowMap);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}

void MeshPass::DrawSolid(const ShadowMap* shadowMap, RenderStats& stats)
{
    if (frame_ == nullptr || solidBatches_ == 0)
    {
        return;
    }
    Program* program = nullptr;
    int lightSlots = 0;
    BeginMeshState(shadowMap, view_, program, lightSlots);
    if (program == nullptr)
    {
        return;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Flat faces turned from the sun first, by a program without the sun: they are cheap, so
    // what they hide of the rest fails the depth test before it is shaded, and what hides them
    // costs little. Then everything else, flat faces turned to the sun only.
    Program* away = splitSunSides_ ? GetProgram(detail_, kSunAway, LightChoice()) : nullptr;
    if (away != nullptr)
    {
        away->shader.Use();
        SetFrameUniforms(*away, view_, lightSlots, nullptr);
        DrawBatches(away, 0, solidBatches_, stats, Faces::FlatAway);
        program->shader.Use();
    }
    DrawBatches(program, 0, solidBatches_, stats, away != nullptr ? Faces::Sunward : Faces::All);
}

// Belongs after DrawSolid, so that the depth test hides what lies behind solid meshes and blending
// has the finished colours beneath it.
void MeshPass::DrawSeeThrough(const ShadowMap* shadowMap, RenderStats& stats)
{
    if (frame_ == nullptr || seeThroughEnd_ <= solidBatches_)
    {
        return;
    }
    Program* program = nullptr;
    int lightSlots = 0;
    BeginMeshState(shadowMap, view_, program, lightSlots);
    if (program == nullptr)
    {
        return;
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up properly: a half-transparent mesh over
    // an opaque pixel leaves alpha at 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still tested against depth but do not write it, so they cannot cut
    // away others drawn later. Writes are turned on again afterwards because clearing depth obeys
    // this mask too.
    glDepthMask(GL_FALSE);
    DrawBatches(program, solidBatches_, seeThroughEnd_, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

MeshPass::Program* MeshPass::BeginViewModelState(const RenderView& layerView)
{
    if (frame_ == nullptr || !HasViewModel())
    {
        return nullptr;
    }
    Program* program = nullptr;
    int lightSlots = 0;
    BeginMeshState(nullptr, layerView, program, lightSlots);
    if (program == nullptr)
    {
        return nullptr;
    }
    // The held weapon turns its back to the sun whenever the player faces it and would read as a
    // black shape: it takes the sun from over the player's left shoulder (it is held on the
    // right, so it shows its top, back and left side), leaning a little towards where the sun
    // really is so it still changes as the player turns, and a brighter ambient, as if lit by
    // the player's own body and the ground at his feet.
    const SceneLighting& l = frame_->lighting;
    const Vector3 toSun = -Normalized(l.sunDirection);
    const Vector3 shoulder =
        Normalized(layerView.up * 0.7f - layerView.forward * 0.5f - layerView.right * 0.5f);
    const Vector3 toKey = Normalized(shoulder * 0.75f + toSun * 0.25f);
    glUniform3fv(program->toSun, 1, glm::value_ptr(toKey));
    const Vector3 sky = Rgb(l.skyAmbient) * kViewModelAmbientGain;
    const Vector3 ground = Rgb(l.groundAmbient) * kViewModelAmbientGain;
    glUniform3fv(program->skyAmbient, 1, glm::value_ptr(sky));
    glUniform3fv(program->groundAmbient, 1, glm::value_ptr(ground));
    return program;
}

void MeshPass::DrawViewModelSolid(const RenderView& layerView, RenderStats& stats)
{
    if (castersEnd_ == viewModelSolidEnd_)
    {
        return;
    }
    const Program* program = BeginViewModelState(layerView);
    if (program == nullptr)
    {
        return;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBatches(program, castersEnd_, viewModelSolidEnd_, stats);
}

void MeshPass::DrawViewModelSeeThrough(const RenderView& layerView, RenderStats& stats)
{
    if (viewModelSolidEnd_ == static_cast<int>(batches_.size()))
    {
        return;
    }
    const Program* program = BeginViewModelState(layerView);
    if (program == nullptr)
    {
        return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(program, viewModelSolidEnd_, static_cast<int>(batches_.size()), stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace mordane
