#pragma once
// What the last frame cost, for the console's stats and the benchmarks.

namespace mordane
{

struct RenderStats
{
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int meshesOccluded = 0; // of the culled, those wholly behind nearer boxes
    int shadowCasters = 0;
    double shadowRedrawn = 0.0; // share of the still shadow map drawn again (1: all of it)
    int shadowMovers = 0;       // casters drawn over the still map's copy, not kept in it
    int billboardsDrawn = 0;
    int uiQuads = 0;
    double uiPixels = 0.0; // area of the UI's quads (overdraw counted), in drawable pixels
    int pointLights = 0;
    int sceneWidth = 0; // the 3D scene's target after the render scale
    int sceneHeight = 0;
    double cpuMilliseconds = 0.0; // Render() from start to return, GPU work not waited for
    // With RendererOptions::profilePasses: each pass waited for to its end (slows the frame).
    double shadowMilliseconds = 0.0;
    double solidMilliseconds = 0.0;
    double skyMilliseconds = 0.0;
    double effectsMilliseconds = 0.0; // see-through meshes and particles
    double presentMilliseconds = 0.0; // stretching the scene into the window
    double uiMilliseconds = 0.0;
};

} // namespace mordane
