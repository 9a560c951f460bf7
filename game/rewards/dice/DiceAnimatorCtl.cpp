/*
 * Moves the dice between cup and result by toggling objects and setting animator parameters; unset
 * references are skipped, and dice or faces beyond the shorter list are ignored.
 */
#include "rewards/dice/DiceAnimatorCtl.h"

void DiceAnimatorCtl::Throw() {
    if (hand) hand->SetTrigger("throw");
}

void DiceAnimatorCtl::ShowResult(const std::vector<int>& faces) {
    if (hand) hand->gameObject()->SetActive(false);
    if (result) result->SetActive(true);
    for (size_t i = 0; i < pointList.size() && i < faces.size(); ++i)
        if (pointList[i]) pointList[i]->SetInteger("num", faces[i]);
}

void DiceAnimatorCtl::Reset() {
    if (result) result->SetActive(false);
    if (hand) hand->gameObject()->SetActive(true);
}
