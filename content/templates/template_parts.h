#pragma once
// A build scope that makes a direct builder call wake its objects together, as Instantiate
// would. The mesh parts the templates build their bodies from are the engine's
// (engine/graphics/mesh_parts.h).
#include "engine/core/engine.h"

namespace mordane::template_parts
{

// Objects made while it lives wake together when it ends (nested in an outer build, with that).
class BuildScope
{
  public:
    BuildScope() { Engine::Current().BeginBuild(); }
    ~BuildScope() { Engine::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace mordane::template_parts
