#pragma once
// The TRAINING buttons of the story menu and of the story scene's card: the training ground
// behind the loading panel.
namespace mordane
{

void TrainingLoad();

} // namespace mordane
