#pragma once
// The table controller (templates "Prefabs/Table/TableCtr<n>"): the pockets, the cushions, the cloth
// collider, the collector, the slow-motion zones, the background and the table camera. It builds the
// table model of the stage ("Prefabs/Table/<tableName>", "table1" without a stage, "table5" for a
// Special stage) and the room around it ("Prefabs/Field/Field_<NowFieldID>"), and rebuilds them
// when the player equips another table or room.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Sprite.h"
#include "stages/config/BagType.h"

class BagCtl;
class SlowBallCtl;
class TableBottom;

class TableCtl : public engine::Behaviour {
  public:
    static constexpr const char* kTableFolder = "Prefabs/Table/";
    static constexpr const char* kFieldFolder = "Prefabs/Field/Field_";

    // The cloth's touch component.
    engine::Ref<::TableBottom> tableBottom;
    // The six pockets in BagType order.
    std::vector<engine::Ref<BagCtl>> bags;
    engine::Ref<engine::SpriteRenderer> tableBG;
    // The current table model.
    engine::Ref<engine::GameObject> go_Table;
    // The template's own cloth, removed once a model stands.
    engine::Ref<engine::GameObject> go_taini;
    engine::Ref<engine::Transform> fieldContainer;
    std::vector<engine::Ref<SlowBallCtl>> slowBallCtl;
    engine::Ref<engine::GameObject> camera_obj;
    engine::Ref<engine::SpriteRenderer> BG;
    // Backgrounds by stage mode: 0 other modes, 1 Constellation, 2 AI, 3 RewardStage.
    std::vector<std::shared_ptr<engine::Sprite>> bg_list;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateTable();
    void UpdateField();
    void SetCamera();
    // The first pocket of that type, or null.
    BagCtl* GetBag(BagType type) const;
    void Show() { gameObject()->SetActive(true); }
    // Destroys the controller with its model, pockets and zones.
    void Hide() { engine::Destroy(gameObject()); }

    // The model template the current stage asks for; "" when its table row is missing (logged).
    static std::string TableModelPath();

  private:
    void OnSetTable(const std::any&) { UpdateTable(); }
    void OnSetField(const std::any&) { UpdateField(); }
    void ClearField();
};
