/*
 * Finds handlers by walking the message maps from the object's own class up to the root, and runs
 * them for commands and update requests. OnCmdMsg gets the entry from FindEntry, then calls the
 * member pointer held in its variant on this object.
 */
#include "platform/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap* CCmdTarget::GetThisMessageMap() {
  static const MessageMap map{nullptr, {}};
  return &map;
}

const MessageMapEntry* CCmdTarget::FindEntry(UINT message, UINT id) const {
  const bool byId = message == WM_COMMAND || message == afx_detail::kUpdateCommandUI;
  for (const MessageMap* map = GetMessageMap(); map != nullptr;
       map = map->base ? map->base() : nullptr) {
    for (const MessageMapEntry& e : map->entries) {
      if (e.message != message) continue;
      // Other messages match on number alone; a range entry from 57616 to 57619 takes id 57618.
      if (!byId || (e.firstId <= id && id <= e.lastId)) return &e;
    }
  }
  return nullptr;
}

bool CCmdTarget::OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui) {
  if (code == CommandCode::Update) {
    const MessageMapEntry* e = FindEntry(afx_detail::kUpdateCommandUI, id);
    if (e == nullptr || ui == nullptr) return false;
    (this->*std::get<afx_detail::Update>(e->handler))(ui);
    return true;
  }
  const MessageMapEntry* e = FindEntry(WM_COMMAND, id);
  if (e == nullptr) return false;
  // A probe must answer before the handler below runs.
  if (code == CommandCode::Probe) return true;
  if (const auto* f = std::get_if<afx_detail::Command>(&e->handler)) {
    (this->*(*f))();
  } else if (const auto* r = std::get_if<afx_detail::CommandRange>(&e->handler)) {
    (this->*(*r))(id);
  }
  return true;
}
