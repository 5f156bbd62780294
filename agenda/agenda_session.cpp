/*
 * Keeps one agenda session for the whole process, reads a slot's alias from it and resets it.
 */
#include "agenda/agenda_session.h"

namespace kx::agenda {

AgendaSession& session() {
    static AgendaSession current;
    return current;
}

const std::string& AliasOf(ViewSlot nSlot) {
    return session().aAlias[nSlot];
}

void resetSession() {
    session() = AgendaSession();
}

}  // namespace kx::agenda
