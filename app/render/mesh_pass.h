#pragma once
// The world's meshes: culled, grouped by mesh and material, and drawn instanced; solid ones near
// to far, see-through ones after, far to near; the sun's shadow casters into the shadow map.
#include <string>
#include <thread>
#include <vector>

#include "app/render/dirty_region.h"
#include "app/render/frame_desc.h"
#include "app/render/gl_context.h"
#include "app/render/mesh.h"
#include "app/render/occlusion_buffer.h"
#include "app/render/quality.h"
#include "app/render/render_stats.h"
#include "app/render/render_view.h"
#include "app/render/shader.h"
#include "app/render/shadow_map.h"
#include "app/render/texture.h"

namespace mordane
{

class MeshPass
{
  public:
    // Needs a current context: uploads the meshes, starts painting the material textures
    // (`textureSize` pixels square; uploaded by the first Prepare with meshes) and builds one of
    // the programs `quality` uses (all of them when `allPrograms`; others when first needed).
    ~MeshPass();
    bool Init(GlApi api, int textureSize, int quality, bool allPrograms, std::string& error);
    void Release();

    // Culls and batches the frame's meshes for the camera (and for the sun when `shadow` is set)
    // and uploads their instances. `focalPixels` (pixels a metre spans at a metre's distance)
    // picks the coarse round meshes for what is small on screen. The draws below then show this
    // frame.
    // `keepStillShadows`: a still map is at hand for the casters that stand still.
    void Prepare(const FrameDesc& frame, const RenderView& view, float focalPixels,
                 const QualitySettings& quality, const ShadowFrame* shadow, bool keepStillShadows,
                 RenderStats& stats);
    // The sun's map the world is lit by. With a `still` map, the casters that stand still are kept
    // there (drawn again only where some settled, moved or left, or whole when the sun's box
    // moved) and the map is that copied, with the moving ones drawn over it; without one the map
    // is drawn whole.
    void DrawShadowCasters(const ShadowMap& working, const ShadowMap* still, RenderStats& stats);
    // Into the bound scene target; `shadowMap` is null without shadows.
    void DrawSolid(const ShadowMap* shadowMap, RenderStats& stats);
    void DrawSeeThrough(const ShadowMap* shadowMap, RenderStats& stats);
    // The held weapon, with `layerView` (the camera with the layer's own near plane), unshadowed,
    // into the depth range the caller keeps for it in front of the world: its solid parts before
    // the world, so the world behind them is never shaded, its see-through ones last.
    void DrawViewModelSolid(const RenderView& layerView, RenderStats& stats);
    void DrawViewModelSeeThrough(const RenderView& layerView, RenderStats& stats);
    bool HasViewModel() const { return static_cast<int>(batches_.size()) > castersEnd_; }
    // Whether Prepare leaves out what stands wholly behind the nearest big boxes (on by default;
    // the picture is the same either way).
    void SetOcclusionCulling(bool on) { occlusionCulling_ = on; }
    // Flat faces turned from the sun drawn by a program without it (on by default).
    void SetSunSideSplit(bool on) { splitSunSides_ = on; }
    // Where the sky can show this frame: outside it the boxes and ground that hide the rest
    // cover every pixel nearer than the far plane (empty when they cover it all; the whole scene
    // when nothing hid anything).
    SceneRect OpenSky() const;

  private:
    struct Program
    {
        bool built = false;
        bool failed = false;
        Shader shader;
        int viewProjection = -1;
        int boxUv = -1;
        int uAxis = -1;
        int vAxis = -1;
        int uvMetres = -1;
        int tilesPerMetre = -1;
        int meshBottom = -1;
        int contactShade = -1;
        int sunSide = -1;
        int cameraPosition = -1;
        int toSun = -1;
        int sunColor = -1;
        int skyAmbient = -1;
        int groundAmbient = -1;
        int fogColor = -1;
        int fogDensity = -1;
        int specular = -1;
        int shininess = -1;
        int relief = -1;
        int lightPosition = -1;
        int lightColor = -1;
        int shadowMatrix = -1;
        int shadowOffset = -1;
    };
    struct Instance
    {
        float model[16];
        float tint[4];
    };
    struct Batch
    {
        int key;   // mesh slot * material count + material (casters: mesh slot only)
        int first; // index into instances_
        int count;
        float nearest; // distance of its nearest instance along the view
    };
    struct Sorted
    {
        float distance;
        int draw;
        int key = 0; // the solid ones' bucket, worked out once in Cull
    };
    // A caster as the map holds it: its mesh slot and placement, compared byte for byte.
    struct CasterKey
    {
        int slot;
        float model[16];
    };
    struct AgedCaster
    {
        CasterKey key;
        int caster; // this frame's draw
        int frames; // it has stood where it is, up to kSettleFrames
    };

    // Mesh slots: every kind in full detail, then coarse spheres, cylinders and capsules.
    static constexpr int kCoarseSlotFirst = kRenderMeshCount;
    static constexpr int kMeshSlotCount = kRenderMeshCount + 3;
    static int SlotOf(RenderMesh kind, bool coarse);
    static RenderMesh KindOfSlot(int slot);

    static constexpr int kLightSlotChoices[] = {0, 2, 4, 8};
    static constexpr int kLightSlotChoiceCount = 4;

    // How a program takes the sun: without its shadow map, with it, or not at all (flat faces
    // turned from it).
    static constexpr int kSunUnshadowed = 0;
    static constexpr int kSunShadowed = 1;
    static constexpr int kSunAway = 2;
    static constexpr int kSunProgramCount = 3;
    // Every vertex of a face of these meshes has the face's normal.
    static bool FlatFaced(RenderMesh kind);

    Program* GetProgram(bool detail, int sun, int lightChoice);
    bool BuildProgram(Program& program, bool detail, int sun, int lightSlots, std::string& error);
    // The light slot choice that holds this frame's lights.
    int LightChoice() const;
    // Picks this frame's point lights into lightPositions_/lightColors_; returns how many.
    int PickLights(const FrameDesc& frame, const RenderView& view, const QualitySettings& quality);
    void SetFrameUniforms(const Program& program, const RenderView& view, int lightSlots,
                          const ShadowMap* shadowMap) const;
    // Which faces a draw takes: all, or of the flat-faced meshes only those turned from the sun
    // (the solid pass's first half, those alone) or only those turned to it (its second half).
    enum class Faces
    {
        All,
        FlatAway,
        Sunward,
    };
    void SetMeshUniforms(const Program& program, RenderMesh mesh, Faces faces) const;
    void SetMaterialUniforms(const Program& program, RenderMaterial material) const;
    // Prepare's steps: the frame's lists emptied, the draws culled into them, then each list
    // written as instances and batched in draw order.
    void BeginFrame(const FrameDesc& frame, const RenderView& view, float focalPixels,
                    const QualitySettings& quality, const ShadowFrame* shadow);
    void Cull(const FrameDesc& frame, const ShadowFrame* shadow, RenderStats& stats);
    // Cull's last step: the biggest solid boxes in view drawn into the occlusion buffer, and what
    // stands wholly behind them taken out of the solid and see-through lists.
    void CullHidden(const FrameDesc& frame, RenderStats& stats);
    void BatchSolid(const FrameDesc& frame);
    void BatchSeeThrough(const FrameDesc& frame, int firstInstance);
    // Returns the instance after the last caster.
    int BatchCasters(const FrameDesc& frame, int firstInstance);
    void BatchViewModel(const FrameDesc& frame, int firstInstance);
    // Which casters stand still, which part of the still map this frame draws again (casters_
    // keeps only the settled ones that reach into it, then the movers) and whether the map is
    // copied from it.
    void PlanShadowRedraw(const FrameDesc& frame, const ShadowFrame* shadow, int mapSize, bool keepStill,
                          RenderStats& stats);
    // The map texels (bottom row first) a caster can cover.
    PixelRect CasterTexels(int slot, const float* model, int mapSize) const;
    // The bucket of a world draw: its mesh slot (coarse when small on screen) and material.
    int KeyOf(const MeshDraw& d) const;
    // Joins the last batch when it is past `groupStart` and shares `key`, else starts one.
    void AddToBatch(int groupStart, int key, int instance, float nearest);
    static void WriteInstance(Instance& out, const MeshDraw& d);
    void DrawBatches(const Program* program, int firstBatch, int endBatch, RenderStats& stats,
                     Faces faces = Faces::All);
    void BeginMeshState(const ShadowMap* shadowMap, const RenderView& view, Program*& program,
                        int& lightSlots);
    // BeginMeshState for the held weapon, with its own light; null when it cannot be drawn.
    Program* BeginViewModelState(const RenderView& layerView);
    void Upload();
    void UploadMaterials();
    void SetFiltering(bool trilinear);

    GlApi api_ = GlApi::Desktop;
    // [surface detail][sun program][light slot choice]
    Program programs_[2][kSunProgramCount][kLightSlotChoiceCount];
    Shader caster_;
    int casterViewProjection_ = -1;
    GpuMesh meshes_[kMeshSlotCount];
    Texture materials_[kRenderMaterialCount];
    // The material pictures are painted on a thread of their own from Init, while the menus show,
    // and uploaded by the first frame that draws a mesh.
    std::thread materialPainter_;
    std::vector<RgbaImage> materialImages_;
    bool materialsUploaded_ = false;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    int trilinear_ = -1; // the material textures' current filter

    // This frame's, from Prepare.
    const FrameDesc* frame_ = nullptr;
    RenderView view_;
    float focalPixels_ = 0.0f;
    ShadowFrame shadow_;
    bool detail_ = false;
    int lights_ = 0;
    int solidBatches_ = 0;  // batches_[0, solid) solid, [solid, seeThroughEnd) see-through
    int seeThroughEnd_ = 0; // then the casters up to castersEnd_
    int castersEnd_ = 0;    // then the view model: solid up to viewModelSolidEnd_, see-through after
    int viewModelSolidEnd_ = 0;
    float lightPositions_[8 * 4] = {};
    float lightColors_[8 * 3] = {};

    // Reused every frame.
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<int> bucketCounts_;
    std::vector<float> bucketNearest_; // nearest member of each bucket in view, hidden or not
    std::vector<Sorted> visible_;
    std::vector<Sorted> transparent_;
    std::vector<int> casters_;
    std::vector<Sorted> viewModel_;
    std::vector<int> lightOrder_;
    std::vector<Sorted> occluders_; // by how big they look, biggest first
    OcclusionBuffer occlusion_;
    bool occlusionCulling_ = true;
    bool splitSunSides_ = true;
    bool occlusionDrawn_ = false; // this frame's occlusion buffer has boxes in it

    // Every caster of the frame before, sorted, with how long it had stood; what the still map
    // holds, sorted, and for which box and size.
    std::vector<AgedCaster> casterKeys_;
    std::vector<AgedCaster> casterHistory_;
    std::vector<CasterKey> settledKeys_;
    std::vector<CasterKey> stillKeys_;
    Matrix4 drawnLightViewProjection_{1.0f};
    int drawnMapSize_ = 0;
    bool stillCurrent_ = false;
    bool stillWhole_ = true;
    DirtyRegion shadowDirty_;
    // casters_ in runs: one a redrawn rect of the still map (one run when it is drawn whole), then
    // the movers; and where each run's batches end.
    std::vector<int> shadowSegmentEnds_;
    std::vector<int> shadowSegmentBatchEnds_;
    int moversFirst_ = 0;
    bool copyStill_ = false;   // this frame the map is the still map copied, movers drawn over
    bool moversDrawn_ = false; // the map holds movers drawn over the still map
    std::vector<int> shadowCasterPool_;
    std::vector<PixelRect> casterRects_; // of casters_, while planning
};

} // namespace mordane
