// The program's entry and its outer frame: start-up, then always either the contents step or the
// learning loop.
#pragma once

namespace pk {

// Runs the program; returns the process exit code when it ends (code 55, Cancel at the first
// start, the window closed, or an error that ends it).
int program_main();

// The contents step: shows the contents menu (or takes the fixed slot) and prepares the unit.
// kFixedSlot enters at the catalogue lookup with main_state.CurrentSlot already set.
enum class ContentsStart { kMenu, kFixedSlot };
void ChooseUnit(ContentsStart start = ContentsStart::kMenu);

// Steps of other screens the frame calls.
void EnterGradeAndClass();
void ShowContentsMenu();
void LearningLoop();
void HelpKeyHandler();
void CheckSound();
void CopySoundFiles();

}  // namespace pk
