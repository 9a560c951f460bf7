#pragma once
// Pictures of cues and tables (the collection screens, the power slider). The game ships no art:
// where a picture file exists ("Textures/Cue/<id>", "-1" for the locked look; "Textures/Table/<id>")
// it is shown, else the cue or table is drawn from plain shapes in its own colours (greyed when
// locked). A cue is drawn along the art's width, its tip on the right.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/graphics/Image.h"

class CueArt : public engine::Behaviour {
  public:
    // The picture file's image (shown when the file exists).
    engine::Ref<engine::ui::Image> picture;

    void Show(int cueID, bool locked);
    int shownCue() const { return shown_; }
    bool shownLocked() const { return locked_; }

  private:
    int shown_ = 0;
    bool locked_ = false;
};

class TableArt : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> picture;

    void Show(int tableID);
    int shownTable() const { return shown_; }

  private:
    int shown_ = 0;
};

namespace CueAndTableArt {
// The colour of a cue's butt, by id: its picture and its model share it.
engine::Color CueButtColor(int cueID);
// An element of size at pos carrying the art component (and its picture image).
CueArt* MakeCueArt(engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos);
TableArt* MakeTableArt(engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos);
// A copy of the cue's model "Prefabs/Cue/<id>" under parent; null while the cue has no model.
engine::GameObject* MakeCueModel(int cueID, engine::Transform* parent);
}  // namespace CueAndTableArt
