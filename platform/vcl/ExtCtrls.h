// ExtCtrls: the panel, the picture and the bevel of the class library.
//
// Offers: TCustomPanel/TPanel, a container that fills itself with its colour, draws its bevels
// (BevelOuter, BevelInner: raised or lowered, one pixel each) and its caption centred;
// TImage, a window-less control that shows its Picture at its natural size from the top-left
// corner, stretched to the whole control (Stretch) or centred (Center); TBevel, a window-less
// line or frame (Shape, Style). All publish the mouse events and OnClick as the layouts use them.
// Leaves out: splitters, timers, radio groups, shapes, paint boxes, header controls, docking,
// transparency of images.
#pragma once

#include <memory>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Jpeg.h"

enum TPanelBevel : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
extern const TTypeInfo TypeInfoTPanelBevel;

class TCustomPanel : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TCustomPanel(TComponent* AOwner);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel value);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel value);

protected:
  void PaintWindow(TCanvas* canvas) override;

private:
  TPanelBevel FBevelOuter = bvRaised;
  TPanelBevel FBevelInner = bvNone;
};

class TPanel : public TCustomPanel {
  DECLARE_CLASS_INFO
public:
  explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

class TImage : public TGraphicControl {
  DECLARE_CLASS_INFO
public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(const TPicture* value) { FPicture->Assign(value); }
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);

protected:
  void Paint() override;

private:
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false;
  bool FCenter = false;
};

enum TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : uint8_t { bsLowered, bsRaised };
extern const TTypeInfo TypeInfoTBevelShape;
extern const TTypeInfo TypeInfoTBevelStyle;

class TBevel : public TGraphicControl {
  DECLARE_CLASS_INFO
public:
  explicit TBevel(TComponent* AOwner);
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle value);

protected:
  void Paint() override;

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};
