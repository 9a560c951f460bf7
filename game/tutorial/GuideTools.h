#pragma once
// The guide service: the master switch, whether a guide panel is up, the saved guide file, and the
// showing of a kind's guide panel under UIMgr.guideContainer. Every finished guide raises FinishGuide
// with its kind, which marks the kind completed here.
#include <any>
#include <string>

#include "core/SingletonBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tutorial/GuideTypes.h"

class GuideTools : public SingletonBase<GuideTools> {
  public:
    // Master switch of the guides.
    bool ControlShowGuide = true;
    // A guide panel is up.
    bool isShowGuide = false;
    UserGuideData userGuideData;
    engine::Ref<engine::GameObject> handObj;

    void Init() override;

    // False when guides are off or the kind is completed; otherwise shows the kind's panel (kinds
    // without a template show nothing, logged) and returns true.
    bool ShowGuide(GuideType type);
    bool IsPassGuide(GuideType type);
    bool IsGuideShow(GuideType type) { return IsPassGuide(type); }
    bool IsGuide() const { return isShowGuide; }
    // The saved item of the kind, added (not completed) and saved when the file lacks it.
    UserGuideDataItem& GetUserGuideDataItem(GuideType type);
    void SetGuideIsShow(GuideType type);
    // The template at path under the guide container, stretched over it; null when it cannot be made.
    engine::GameObject* ShowGuidePanel(const std::string& path);
    // After a finished guide: while the next stage is below 20 the hand "hands" is kept (under parent
    // when given), visible exactly when no guide panel is up; from stage 20 on it goes.
    void ShowGuideHand(engine::Transform* parent);

    static std::optional<UserGuideData> GetUserGuideData();
    static bool SaveUserGuideData(const UserGuideData& data);
    // The fresh file's items: SelectCountry to Gambling, none completed.
    static UserGuideData DefaultGuideData();

  private:
    bool handPlaced_ = false;
    void OnFinishGuide(const std::any& argument);
};
