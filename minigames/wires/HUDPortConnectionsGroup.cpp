/*
 * Deals ids and colours to one panel's ports, pairs left with right and reports progress to the
 * widget. Initialization collects the ports once; each opening then needs ResetState followed by
 * ShuffleConnections. Each finished wire comes back through CheckPortConnectionsCompleted, which
 * announces the wire and, after the last one, the whole panel.
 */
#include "minigames/wires/HUDPortConnectionsGroup.h"

#include "core/IListExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"

namespace {
// Active pieces of type T below g.
template <class T>
std::vector<engine::Ref<T>> ActiveBelow(const engine::Ref<engine::GameObject>& g) {
    // Inactive children are left out, and an empty container reference gives an empty list.
    std::vector<engine::Ref<T>> out;
    if (auto* o = g.Get())
        for (T* c : o->GetComponentsInChildren<T>(false)) out.emplace_back(c);
    return out;
}
}  // namespace

void HUDPortConnectionsGroup::InitializePortConnections(std::function<void()> onSectionCompleted,
                                                        std::function<void()> onCableConnected) {
    OnCompleted = std::move(onSectionCompleted);
    OnCableConnected = std::move(onCableConnected);
    // The right ports come first because the left ones are handed pointers to them below.
    destinationPortConnections = ActiveBelow<HUDDestinationPort>(rightPortConnectionsContainer);
    for (size_t i = 0; i < destinationPortConnections.size(); ++i) {
        HUDDestinationPort& port = *destinationPortConnections[i];
        if (i < connectionIds.size()) port.SetId(connectionIds[i]);
        port.InitializePort();
        port.UpdateView();
    }
    departurePortConnections = ActiveBelow<HUDDeparturePort>(leftPortConnectionsContainer);
    for (size_t i = 0; i < departurePortConnections.size(); ++i) {
        HUDDeparturePort& port = *departurePortConnections[i];
        if (i < connectionIds.size()) port.SetId(connectionIds[i]);
        // A first pairing by index, which holds because both sides read the same connectionIds
        // entry; the shuffle replaces it. A left port without a counterpart gets null.
        port.InitializePort(i < destinationPortConnections.size() ? destinationPortConnections[i].Get() : nullptr,
                            [this] { CheckPortConnectionsCompleted(); });
        port.UpdateView();
    }
}

// Gives port i its dealt id and uses that id as the colour index: with ids {2, 0, 1}, port 1 gets
// id 0 and the first colour. Ports beyond the id list are left alone, and an id or index outside
// the colour list keeps the old colour.
void HUDPortConnectionsGroup::Colour(HUDPortConnection& port, size_t i) const {
    if (i >= connectionIds.size()) return;
    port.SetId(connectionIds[i]);
    const int c = connectionIds[i];
    if (!portConnectionsColors.empty() && i < portConnectionsColors.size() && c >= 0 &&
        static_cast<size_t>(c) < portConnectionsColors.size())
        port.SetConnectionPortColor(portConnectionsColors[static_cast<size_t>(c)]);
}

void HUDPortConnectionsGroup::ShuffleConnections() {
    auto& random = GetEngine().GetRandom();
    // The right ports must take their ids before the second shuffle reorders the same list. If the
    // first order is {2, 0, 1} and the second {1, 2, 0}, left port 0 has id 1 and belongs to right
    // port 2.
    IListExtensions::Shuffle(connectionIds, random);
    for (size_t i = 0; i < destinationPortConnections.size(); ++i) {
        if (auto* port = destinationPortConnections[i].Get()) {
            Colour(*port, i);
            port->UpdateView();
        }
    }
    IListExtensions::Shuffle(connectionIds, random);
    for (size_t i = 0; i < departurePortConnections.size(); ++i) {
        HUDDeparturePort* port = departurePortConnections[i].Get();
        if (!port) continue;
        Colour(*port, i);
        HUDDestinationPort* target = nullptr;
        // The first right port with the same id wins, so ids must be unique within a panel.
        // Without a match the target stays null.
        for (auto& d : destinationPortConnections)
            if (d.Get() && d->GetId() == port->GetId()) {
                target = d.Get();
                break;
            }
        port->SetDestinationPort(target);
        port->UpdateView();
    }
}

void HUDPortConnectionsGroup::ResetState() {
    isCompleted = false;
    for (auto& p : departurePortConnections)
        if (auto* port = p.Get()) port->ResetPort();
    for (auto& p : destinationPortConnections)
        if (auto* port = p.Get()) port->ResetPort();
}

void HUDPortConnectionsGroup::CheckPortConnectionsCompleted() {
    // Counts the wire before the completion test, so the bar is already heading for its new value
    // when the panel reports itself done.
    if (OnCableConnected) OnCableConnected();
    if (!sFX.empty())
        TaskSound::Play(sFX[static_cast<size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(sFX.size())))]);
    // Only the left ports are asked, as completing one also completes its partner.
    for (auto& p : departurePortConnections)
        if (p.Get() && !p->GetIsCompleted()) return;
    isCompleted = true;
    if (OnCompleted) OnCompleted();
}

void HUDPortConnectionsGroup::OnDestroy() {
    // The ports' callbacks capture this group, so they are dropped before it goes away.
    for (auto& p : departurePortConnections)
        if (auto* port = p.Get()) port->OnConnectionCompleted = nullptr;
}
