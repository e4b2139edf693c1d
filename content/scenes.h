#pragma once
// The builders of the game's scenes and the registration of its templates.
namespace mordane
{

struct GameData;

void RegisterTemplates(const GameData& data);
void BuildMainMenuScene(const GameData& data);
void BuildChaptersScene(const GameData& data);
void BuildSurvivalScene(const GameData& data);
void BuildStoryScene(const GameData& data);
// The story pages' grounds, "Story/BackdropN".
void RegisterStoryTemplates(const GameData& data);
void BuildTrainingScene(const GameData& data);
// The training ground's player and the body he leaves.
void RegisterTrainingTemplates();
// The sound service, made in whichever scene the game starts in; later copies remove themselves.
void BuildSoundService(const GameData& data);

} // namespace mordane
