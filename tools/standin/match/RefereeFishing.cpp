#include "tools/standin/match/RefereeFishing.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/nrbf/Collections.h"
#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Schema.h"
#include "platform/nrbf/Writer.h"

namespace standin {

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

nrbf::ClassSchema PayloadClass(std::string name, std::vector<nrbf::MemberSchema> members) {
  nrbf::ClassSchema cls;
  cls.name = std::move(name);
  cls.members = std::move(members);
  cls.requiredMembers = cls.members.size();
  return cls;
}

// The stand-in's own copy of the fishing payload classes.
struct FishingSchema {
  FishingSchema() : schema(nrbf::LibraryIdentity{"GameClient", "GameClient, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}) {
    item = &schema.AddClass(PayloadClass("LocalPlayerFishingInventoryItem",
                                         {{"itemId", MemberType::Primitive(PrimitiveType::Byte)},
                                          {"quantity", MemberType::Primitive(PrimitiveType::Int32)},
                                          {"weight", MemberType::Primitive(PrimitiveType::Single)}}));
    items = schema.AddList(*item);
    inventory = &schema.AddClass(PayloadClass("LocalPlayerFishingInventory",
                                              {{"items", MemberType::SystemClass({items.list->name})},
                                               {"fishLimit", MemberType::Primitive(PrimitiveType::Int32)}}));
    collectionItem = &schema.AddClass(PayloadClass("LocalPlayerFishingCollectionItem",
                                                   {{"fishId", MemberType::Primitive(PrimitiveType::Byte)},
                                                    {"quantity", MemberType::Primitive(PrimitiveType::Int32)},
                                                    {"highestWeight", MemberType::Primitive(PrimitiveType::Single)}}));
    player = &schema.AddClass(PayloadClass("FishingLeaderboardPlayer",
                                           {{"playerId", MemberType::Primitive(PrimitiveType::Byte)},
                                            {"fishCaught", MemberType::Primitive(PrimitiveType::Int32)}}));
    ranking = schema.AddList(*player);
    type = &schema.AddEnum("DataFishingType", PrimitiveType::Byte);
    equipped = schema.AddDictionary({PrimitiveType::None, type}, {PrimitiveType::Byte, nullptr});
    collection = schema.AddDictionary({PrimitiveType::Byte, nullptr}, {PrimitiveType::None, collectionItem});
  }
  nrbf::Schema schema;
  const nrbf::ClassSchema *item = nullptr, *inventory = nullptr, *collectionItem = nullptr, *player = nullptr,
                          *type = nullptr;
  nrbf::ListSchema items, ranking;
  nrbf::DictionarySchema equipped, collection;
};

const FishingSchema& S() {
  static const FishingSchema s;
  return s;
}

std::vector<uint8_t> Written(nrbf::Graph& graph, int32_t root) {
  graph.SetRoot(root);
  return nrbf::Write(graph, S().schema);
}

template <typename T>
bool Arg(const net::Values& args, size_t i, T& out) {
  if (i >= args.size()) return false;
  const T* v = std::get_if<T>(&args[i]);
  if (!v) return false;
  out = *v;
  return true;
}

bool SameWeight(float a, float b) { return std::fabs(a - b) < 0.001f; }

}  // namespace

std::vector<StandinFishingItem> ReadFishingItems(const std::string& path, std::string& error) {
  std::vector<StandinFishingItem> out;
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return out;
  }
  nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded() || !data.is_object() || !data.contains("fishingItems") || !data["fishingItems"].is_array()) {
    error = path + ": no fishing items";
    return out;
  }
  const char* const types[] = {"Fish", "Rod", "Backpack", "Bait"};
  for (const auto& j : data["fishingItems"]) {
    if (!j.is_object()) continue;
    StandinFishingItem item;
    auto integer = [&j](const char* key, int32_t& to) {
      auto it = j.find(key);
      if (it != j.end() && it->is_number_integer()) to = it->get<int32_t>();
    };
    auto flag = [&j](const char* key, bool& to) {
      auto it = j.find(key);
      if (it != j.end() && it->is_boolean()) to = it->get<bool>();
    };
    int32_t id = -1;
    integer("id", id);
    if (id < 1 || id > 255) continue;
    item.id = uint8_t(id);
    auto type = j.find("type");
    if (type == j.end()) continue;
    if (type->is_string()) {
      auto* found = std::find(std::begin(types), std::end(types), type->get<std::string>());
      if (found == std::end(types)) continue;
      item.type = uint8_t(found - std::begin(types));
    } else if (type->is_number_integer() && type->get<int>() >= 0 && type->get<int>() < 4) {
      item.type = uint8_t(type->get<int>());
    } else {
      continue;
    }
    flag("canBuy", item.canBuy);
    flag("canSell", item.canSell);
    flag("canEquip", item.canEquip);
    integer("buyCredits", item.buyCredits);
    integer("buyRequiredLevel", item.buyRequiredLevel);
    integer("sellCredits", item.sellCredits);
    integer("minWeight", item.minWeight);
    integer("maxWeight", item.maxWeight);
    integer("experienceGain", item.experienceGain);
    integer("backpackFishLimit", item.backpackFishLimit);
    out.push_back(item);
  }
  return out;
}

const StandinFishingItem* RefereeFishing::Item(uint8_t id) const {
  for (const auto& i : items_)
    if (i.id == id) return &i;
  return nullptr;
}

int32_t RefereeFishing::FishInBasket(const Angler& a) const {
  int32_t n = 0;
  for (const Stored& s : a.inventory)
    if (const auto* item = Item(s.itemId); item && item->type == kFish) n += s.quantity;
  return n;
}

int32_t RefereeFishing::BasketLimit(const Angler& a) const {
  auto it = a.equipped.find(kBackpack);
  const auto* basket = it == a.equipped.end() ? nullptr : Item(it->second);
  return basket ? basket->backpackFishLimit : 0;
}

int32_t RefereeFishing::Level(const Angler& a) const {
  return std::max(1, int32_t(std::floor(std::pow(a.experience * 0.65f, 0.35f))));
}

void RefereeFishing::Send(uint8_t player, std::string call, net::Values args) {
  send_(player, std::move(call), std::move(args));
}

void RefereeFishing::SendState(uint8_t id, const Angler& a) {
  Send(id, "OnFishingStateUpdated", {a.fishing, a.rod, a.castAt});
}

void RefereeFishing::SendData(uint8_t id, const Angler& a) {
  nrbf::Graph inv;
  std::vector<Value> rows;
  for (const Stored& s : a.inventory)
    rows.push_back(Value::Ref(inv.Add(*S().item, {Value::Byte(s.itemId), Value::Int32(s.quantity), Value::Single(s.weight)})));
  const int32_t list = nrbf::AddList(inv, S().items, rows);
  const int32_t inventoryRoot = inv.Add(*S().inventory, {Value::Ref(list), Value::Int32(BasketLimit(a))});
  nrbf::Graph eq;
  std::vector<std::pair<Value, Value>> equipped;
  for (const auto& [type, item] : a.equipped)
    equipped.emplace_back(Value::Ref(eq.Add(*S().type, {Value::Byte(type)})), Value::Byte(item));
  const int32_t equippedRoot = nrbf::AddDictionary(eq, S().equipped, equipped);
  nrbf::Graph col;
  std::vector<std::pair<Value, Value>> collection;
  for (const auto& [fish, record] : a.collection)
    collection.emplace_back(Value::Byte(fish), Value::Ref(col.Add(*S().collectionItem, {Value::Byte(fish), Value::Int32(record.first),
                                                                                        Value::Single(record.second)})));
  const int32_t collectionRoot = nrbf::AddDictionary(col, S().collection, collection);
  Send(id, "OnFishingDataUpdated",
       {false, a.experience, a.credits, Written(inv, inventoryRoot), Written(eq, equippedRoot), Written(col, collectionRoot)});
}

void RefereeFishing::SendLeaderboard() {
  std::vector<uint8_t> ranked = order_;
  std::stable_sort(ranked.begin(), ranked.end(),
                   [this](uint8_t x, uint8_t y) { return anglers_.at(x).fishCaught > anglers_.at(y).fishCaught; });
  nrbf::Graph g;
  std::vector<Value> rows;
  for (uint8_t id : ranked) rows.push_back(Value::Ref(g.Add(*S().player, {Value::Byte(id), Value::Int32(anglers_.at(id).fishCaught)})));
  const int32_t root = nrbf::AddList(g, S().ranking, rows);
  send_(0, "OnFishingLeaderboard", {Written(g, root)});
}

void RefereeFishing::Join(uint8_t id, uint64_t) {
  Angler& a = anglers_[id];
  a.equipped = {{kRod, kStartRod}, {kBackpack, kStartBackpack}, {kBait, kStartBait}};
  a.inventory = {{kStartRod, 1, 0}, {kStartBackpack, 1, 0}};
  if (std::find(order_.begin(), order_.end(), id) == order_.end()) order_.push_back(id);
  SendData(id, a);
  SendLeaderboard();
}

void RefereeFishing::Leave(uint8_t id) {
  anglers_.erase(id);
  order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
  SendLeaderboard();
}

void RefereeFishing::Stop(uint8_t id, Angler& a) {
  if (a.phase == Angler::Phase::Hooked) Send(id, "OnFishHooked", {uint8_t(0), 0.0f, uint64_t(0)});
  a.fishing = false;
  a.phase = Angler::Phase::Idle;
  a.fish = 0;
  a.weight = 0;
  SendState(id, a);
}

void RefereeFishing::Catch(uint8_t id, Angler& a, uint64_t now) {
  const auto* fish = Item(a.fish);
  Send(id, "OnFishCaught", {a.fish, a.weight});
  if (fish) {
    if (FishInBasket(a) < BasketLimit(a)) a.inventory.push_back({a.fish, 1, a.weight});
    auto& record = a.collection[a.fish];
    record.first += 1;
    record.second = std::max(record.second, a.weight);
    a.experience += fish->experienceGain;
  }
  ++a.fishCaught;
  a.phase = Angler::Phase::Caught;
  a.next = now + kStopAfterCatch;
  SendData(id, a);
  SendLeaderboard();
}

bool RefereeFishing::OnCall(uint8_t from, const std::string& call, const net::Values& args, uint64_t now) {
  static const char* const kCalls[] = {"CastFishingRod", "PullFishingRod", "CatchHookedFish", "BuyFishingItem",
                                       "SellFishingItem", "EquipFishingItem", "ReleaseFish"};
  if (std::find(std::begin(kCalls), std::end(kCalls), call) == std::end(kCalls)) return false;
  auto it = anglers_.find(from);
  if (it == anglers_.end()) return true;
  Angler& a = it->second;
  if (call == "CastFishingRod") {
    net::Vector3 target{};
    if (a.fishing || !Arg(args, 0, target)) return true;
    a.fishing = true;
    a.rod = target;
    a.castAt = now;
    a.phase = Angler::Phase::Waiting;
    a.next = now + kBiteAfter;
    SendState(from, a);
  } else if (call == "PullFishingRod") {
    if (a.fishing && a.phase != Angler::Phase::Caught) Stop(from, a);
  } else if (call == "CatchHookedFish") {
    if (a.fishing && a.phase == Angler::Phase::Hooked) Catch(from, a, now);
  } else if (call == "BuyFishingItem") {
    uint8_t itemId = 0;
    int32_t quantity = 0;
    if (!Arg(args, 0, itemId) || !Arg(args, 1, quantity) || quantity < 1 || quantity > 999) return true;
    const auto* item = Item(itemId);
    if (!item || !item->canBuy || Level(a) < item->buyRequiredLevel) return true;
    const int64_t price = int64_t(item->buyCredits) * quantity;
    if (price > a.credits) return true;
    a.credits -= int32_t(price);
    auto owned = std::find_if(a.inventory.begin(), a.inventory.end(), [&](const Stored& s) { return s.itemId == itemId; });
    if (owned != a.inventory.end() && item->type == kBait)
      owned->quantity += quantity;
    else if (owned == a.inventory.end())
      a.inventory.push_back({itemId, item->type == kBait ? quantity : 1, 0});
    SendData(from, a);
  } else if (call == "SellFishingItem") {
    uint8_t itemId = 0;
    float weight = 0;
    int32_t quantity = 0;
    if (!Arg(args, 0, itemId) || !Arg(args, 1, weight) || !Arg(args, 2, quantity) || quantity < 1) return true;
    const auto* item = Item(itemId);
    auto owned = std::find_if(a.inventory.begin(), a.inventory.end(),
                              [&](const Stored& s) { return s.itemId == itemId && SameWeight(s.weight, weight); });
    if (!item || !item->canSell || owned == a.inventory.end() || owned->quantity < quantity) return true;
    owned->quantity -= quantity;
    if (owned->quantity == 0) a.inventory.erase(owned);
    a.credits += item->sellCredits * quantity;
    SendData(from, a);
  } else if (call == "EquipFishingItem") {
    uint8_t itemId = 0;
    if (!Arg(args, 0, itemId)) return true;
    const auto* item = Item(itemId);
    const bool owned = std::any_of(a.inventory.begin(), a.inventory.end(), [&](const Stored& s) { return s.itemId == itemId; });
    if (!item || !item->canEquip || !owned || a.fishing) return true;
    a.equipped[item->type] = itemId;
    SendData(from, a);
  } else if (call == "ReleaseFish") {
    uint8_t itemId = 0;
    float weight = 0;
    if (!Arg(args, 0, itemId) || !Arg(args, 1, weight)) return true;
    auto owned = std::find_if(a.inventory.begin(), a.inventory.end(),
                              [&](const Stored& s) { return s.itemId == itemId && SameWeight(s.weight, weight); });
    const auto* item = Item(itemId);
    if (!item || item->type != kFish || owned == a.inventory.end()) return true;
    if (--owned->quantity <= 0) a.inventory.erase(owned);
    SendData(from, a);
  }
  return true;
}

void RefereeFishing::Tick(uint64_t now) {
  for (auto& [id, a] : anglers_) {
    if (!a.fishing || now < a.next) continue;
    switch (a.phase) {
      case Angler::Phase::Waiting: {
        std::vector<const StandinFishingItem*> fish;
        for (const auto& i : items_)
          if (i.type == kFish) fish.push_back(&i);
        if (!bites_.empty()) {
          a.fish = bites_.front().first;
          a.weight = bites_.front().second;
          bites_.erase(bites_.begin());
        } else if (!fish.empty()) {
          const auto* f = fish[std::uniform_int_distribution<size_t>(0, fish.size() - 1)(random_)];
          a.fish = f->id;
          const float lo = float(f->minWeight), hi = float(std::max(f->minWeight, f->maxWeight));
          a.weight = std::round(std::uniform_real_distribution<float>(lo, hi)(random_) * 10) / 10;
        } else {
          continue;
        }
        a.phase = Angler::Phase::Baited;
        a.next = now + kHookAfter;
        Send(id, "OnFishBaited", {a.fish, a.weight});
        break;
      }
      case Angler::Phase::Baited:
        a.phase = Angler::Phase::Hooked;
        a.next = now + kHookLasts;
        Send(id, "OnFishHooked", {a.fish, a.weight, a.next});
        break;
      case Angler::Phase::Hooked:
      case Angler::Phase::Caught:
        Stop(id, a);
        break;
      case Angler::Phase::Idle:
        break;
    }
  }
}

}  // namespace standin
