#pragma once
// The game ships no sound files: every sound effect of SE has a synthesised stand-in, heard in the
// desktop window (the SDL back end plays a recipe for a clip without a file). Music has none and
// stays silent unless a file exists.
void RegisterSoundRecipes();
