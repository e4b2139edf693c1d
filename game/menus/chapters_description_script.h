#pragma once
// The chapter description panel of the mode menu: the selected chapter's text, and the loadout
// as it was when the panel was first shown. Made, it makes chapter 1 the selected chapter.
#include "engine/core/session.h"
#include "game/menus/description_panel.h"
#include "game/state/constants.h"

#include <array>

namespace mordane
{

class ChaptersDescriptionScript final : public DescriptionPanel
{
  public:
    static constexpr int kChapterCount = Constants::kChapterCount;

    static ChaptersDescriptionScript* Instance() { return instance_.Get(); }
    static const std::array<const char*, kChapterCount>& ChapterTexts();

    void Refresh() override;
    // The first-frame step: the weapon pictures and names, once.
    void Start() override { ShowLoadout(); }
    int currentChapter() const { return currentChoice(); }

  private:
    void OnCreated() override;

    static inline InstanceHandle<ChaptersDescriptionScript> instance_;
};

} // namespace mordane
