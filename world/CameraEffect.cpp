#include "world/CameraEffect.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"

float CameraEffect::Alpha() const { return effectMaterial ? effectMaterial->GetFloat(kAlpha, 0) : 0; }

void CameraEffect::DrawPicture(render::Painter& painter, const render::Material& material) {
  const float alpha = std::clamp(material.GetFloat(kAlpha, 1), 0.0f, 1.0f);
  const engine::Color c = material.GetColor("_Color", engine::Color::Clear());
  painter.Overlay({c.r, c.g, c.b, c.a * alpha});
  const float edge = std::clamp(material.GetFloat("_Edge", 0), 0.0f, 0.5f);
  if (edge <= 0) return;
  const engine::Color e = material.GetColor("_EdgeColor", c);
  const render::PaintColor band{e.r, e.g, e.b, e.a * alpha};
  const float w = static_cast<float>(painter.Width()), h = static_cast<float>(painter.Height());
  const float d = edge * std::min(w, h);
  painter.FillRect(0, 0, w, d, band);
  painter.FillRect(0, h - d, w, h, band);
  painter.FillRect(0, d, d, h - d, band);
  painter.FillRect(w - d, d, w, h - d, band);
}

bool CameraEffect::UseMaterial(const std::string& name) {
  RemovePass();
  const std::string path = kMaterialFolder + name;
  auto* assets = AssetManager::Instance();
  auto source = assets ? assets->GetAsset<render::Material>(path) : nullptr;
  if (!source) {
    Logger::Error("Camera effect material not found: {0}", path);
    effectMaterial.reset();
    return false;
  }
  effectMaterial = std::make_shared<render::Material>(*source);
  if (auto* camera = GetGameObject().GetComponent<render::Camera>()) {
    engine::Ref<CameraEffect> self(this);
    camera->AddPostPass(effectMaterial, [self](render::Painter& painter, const render::Material& material) {
      if (CameraEffect* effect = self.Get()) effect->OnRenderImage();
      DrawPicture(painter, material);
    });
    camera_ = camera;
  }
  return true;
}

void CameraEffect::SetAlpha(float alpha) {
  if (effectMaterial) effectMaterial->SetFloat(kAlpha, alpha);
}

void CameraEffect::RemovePass() {
  if (auto* camera = camera_.Get(); camera && effectMaterial) camera->RemovePostPass(effectMaterial.get());
  camera_.Reset();
}

void CameraEffect::OnDestroy() { RemovePass(); }
