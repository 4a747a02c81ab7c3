#pragma once
// Pens and the device context that all drawing goes through.
//
// CDC keeps what the window system keeps for a device context (the selected
// pen, the current position) and hands each primitive to a back end: a
// QPainter in the application, a recorder in tests. Coordinates are client
// pixels, origin at the top left, y growing downward.

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/types.h"

struct PixelImage;

inline constexpr int PS_SOLID = 0;

// Where TextOut's point is on the text: its left (the start) or right edge;
// the point is always the text's top.
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;

// What the clip calls answer: the clip left is empty, or one rectangle.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;

class CPen {
 public:
  // Every pen of the program is solid: the style is taken and not kept.
  CPen(int /*style*/, int width, COLORREF color) : width_(width), color_(color) {}
  CPen(const CPen&) = delete;
  CPen& operator=(const CPen&) = delete;

  int GetWidth() const { return width_; }
  COLORREF GetColor() const { return color_; }

 private:
  int width_;
  COLORREF color_;
};

class CDC {
 public:
  CDC() = default;
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // The pen lines and outlines are drawn with: until one is selected, the
  // context's own solid black pen of width 1.
  CPen* GetCurrentPen() const { return pen_; }
  // Selects `pen` and returns the pen it replaces; null selects nothing.
  CPen* SelectObject(CPen* pen);

  // Makes (x, y) the current position; returns the previous one.
  CPoint MoveTo(int x, int y);
  // Draws from the current position to (x, y), leaving out the end pixel, and
  // makes (x, y) the current position.
  bool LineTo(int x, int y);
  // An ellipse inside the box, outlined with the selected pen and filled with
  // the context's brush (solid white; the program never changes it).
  bool Ellipse(int left, int top, int right, int bottom);
  // Text with its top-left corner at (x, y), in the default font, black on an
  // opaque white background.
  bool TextOut(int x, int y, const CString& text);
  // How later TextOut calls place their text (TA_LEFT until set); returns the
  // alignment it replaces.
  UINT SetTextAlign(UINT align) {
    const UINT previous = textAlign_;
    textAlign_ = align;
    return previous;
  }
  UINT GetTextAlign() const { return textAlign_; }

  // Narrows where later drawing of every kind may reach to the part of the
  // clip in force (the whole context until one is set) inside the rectangle
  // from (left, top) to (right, bottom), right and bottom edges outside.
  // Clipping is exact: a line keeps the pixels of the whole line that lie
  // inside. Returns NULLREGION when nothing is left to draw in, else
  // SIMPLEREGION.
  int IntersectClipRect(int left, int top, int right, int bottom);
  // Removes the clip: drawing reaches the whole context again. Only the null
  // region is taken, as the program clips to rectangles alone. Returns
  // SIMPLEREGION.
  int SelectClipRgn(std::nullptr_t);
  // The clip in force, in logical pixels; none for the whole context.
  const std::optional<CRect>& GetClip() const { return clip_; }

  // The picture's own pixels, for drawing that sets the pixels of lines one
  // pixel wide straight into them as LineTo would (raster/raster_line.h),
  // several threads at a time if it likes; null when the context keeps no
  // picture of its own (a recorder). Valid while the context paints.
  virtual const PixelImage* GetPixelImage() const { return nullptr; }

 protected:
  virtual void OnSelectPen(const CPen& /*pen*/) {}
  // The clip in force is now `clip` (logical pixels, possibly empty), or
  // the whole context when null. A context that keeps no pixels may ignore it.
  virtual void OnClip(const CRect* /*clip*/) {}
  virtual void OnMoveTo(CPoint /*to*/) {}
  virtual void OnLineTo(CPoint from, CPoint to, const CPen& pen) = 0;
  virtual void OnEllipse(const CRect& box, const CPen& pen) = 0;
  virtual void OnTextOut(CPoint at, std::string_view text) = 0;

 private:
  CPen defaultPen_{PS_SOLID, 1, RGB(0, 0, 0)};
  CPen* pen_ = &defaultPen_;
  CPoint position_;
  UINT textAlign_ = TA_LEFT;
  std::optional<CRect> clip_;
};
