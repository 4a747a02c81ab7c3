#include "meshio/step_writer.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "meshio/cad_text.h"

namespace {

// Lines are broken before they pass this column where an entity allows it.
constexpr std::size_t kLineWidth = 72;

// Appends `text` and LF, broken after a comma, an opening parenthesis or at a
// blank, outside strings and from the first parenthesis on, wherever the line would grow past
// kLineWidth; continuations are indented by two blanks.
void AppendWrapped(std::string& out, std::string_view text) {
  std::size_t lineLength = 0;
  bool inString = false;
  const std::size_t open = text.find('(');
  std::size_t start = 0;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k < text.size()) {
      if (text[k] == '\'') inString = !inString;  // a doubled quote toggles twice
      if (inString || k < open || (text[k] != ',' && text[k] != ' ' && text[k] != '(')) continue;
    }
    // A piece up to and with its comma or blank, or the last piece.
    const std::size_t end = k < text.size() ? k + 1 : k;
    const std::string_view piece = text.substr(start, end - start);
    if (lineLength > 2 && lineLength + piece.size() > kLineWidth) {
      if (out.back() == ' ') out.pop_back();
      out += "\n  ";
      lineLength = 2;
    }
    out += piece;
    lineLength += piece.size();
    start = end;
  }
  out += '\n';
}

std::string Real(double value) { return CadReal(value, 'E'); }

std::string Real(float value) { return CadReal(value, 'E'); }

// Built by appending: GCC 12 at -O3 warns falsely about "#" + std::string.
std::string Ref(int id) {
  std::string ref = "#";
  ref += std::to_string(id);
  return ref;
}

// Two digits, or four for the year.
std::string Digits(int value, int width) {
  std::string text = std::to_string(value < 0 ? -value : value);
  return std::string(text.size() < std::size_t(width) ? std::size_t(width) - text.size() : 0, '0') +
         text;
}

// ISO 8601 with the offset from UTC: "2024-05-01T12:34:56+02:00", or "Z".
std::string IsoTime(const CadTime& t) {
  std::string text = Digits(t.year, 4) + "-" + Digits(t.month, 2) + "-" + Digits(t.day, 2) + "T" +
                     Digits(t.hour, 2) + ":" + Digits(t.minute, 2) + ":" + Digits(t.second, 2);
  if (t.utcOffsetMinutes == 0) return text + "Z";
  text += t.utcOffsetMinutes < 0 ? "-" : "+";
  const int offset = t.utcOffsetMinutes < 0 ? -t.utcOffsetMinutes : t.utcOffsetMinutes;
  return text + Digits(offset / 60, 2) + ":" + Digits(offset % 60, 2);
}

// The DATA section's entities in file order, #1 first.
class Entities {
 public:
  // An id for an entity whose text comes later, so that the file can be
  // read top down, the part before its geometry.
  int Reserve() {
    texts_.emplace_back();
    return static_cast<int>(texts_.size());
  }
  void Set(int id, std::string text) { texts_[static_cast<std::size_t>(id - 1)] = std::move(text); }
  int Add(std::string text) {
    const int id = Reserve();
    Set(id, std::move(text));
    return id;
  }
  void AppendTo(std::string& out) const {
    for (std::size_t k = 0; k < texts_.size(); ++k) {
      AppendWrapped(out, Ref(static_cast<int>(k + 1)) + " = " + texts_[k] + ";");
    }
  }

 private:
  std::vector<std::string> texts_;
};

// "(#a,#b,#c,#d)": the entities of four control points.
std::string PointList(const std::array<int, 4>& indices, const int (&pointIds)[16]) {
  std::string list = "(";
  for (int k : indices) {
    if (list.size() > 1) list += ",";
    list += Ref(pointIds[k]);
  }
  return list + ")";
}

// The product records that make the shape a part a CAD system lists by
// `part`'s name; returns the PRODUCT_DEFINITION_SHAPE.
int AddPart(Entities& e, const std::string& part) {
  const int application =
      e.Add("APPLICATION_CONTEXT('core data for automotive mechanical design processes')");
  e.Add("APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000," +
        Ref(application) + ")");
  const int productContext = e.Add("PRODUCT_CONTEXT(''," + Ref(application) + ",'mechanical')");
  const int product = e.Add("PRODUCT(" + part + "," + part + ",'',(" + Ref(productContext) + "))");
  e.Add("PRODUCT_RELATED_PRODUCT_CATEGORY('part',$,(" + Ref(product) + "))");
  const int formation = e.Add("PRODUCT_DEFINITION_FORMATION('',''," + Ref(product) + ")");
  const int definitionContext =
      e.Add("PRODUCT_DEFINITION_CONTEXT('part definition'," + Ref(application) + ",'design')");
  const int definition =
      e.Add("PRODUCT_DEFINITION('design',''," + Ref(formation) + "," + Ref(definitionContext) + ")");
  return e.Add("PRODUCT_DEFINITION_SHAPE('',''," + Ref(definition) + ")");
}

// The 3D context: millimetres, radians, steradians, and how near two points
// may be and still be one.
void SetContext(Entities& e, int context, double uncertainty) {
  const int millimetre = e.Reserve();
  const int radian = e.Reserve();
  const int steradian = e.Reserve();
  const int measure = e.Reserve();
  e.Set(context, "(GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((" +
                     Ref(measure) + ")) GLOBAL_UNIT_ASSIGNED_CONTEXT((" + Ref(millimetre) + "," +
                     Ref(radian) + "," + Ref(steradian) + ")) REPRESENTATION_CONTEXT('','3D'))");
  e.Set(millimetre, "(LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.))");
  e.Set(radian, "(NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.))");
  e.Set(steradian, "(NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT())");
  e.Set(measure, "UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(" + Real(uncertainty) + ")," +
                         Ref(millimetre) + ",'distance_accuracy_value','confusion accuracy')");
}

// One side of the parameter square. Each curve runs the way its parameter
// grows; the loop, counter-clockwise in (u, v) seen along the normal, walks
// v = 1 and u = 0 against it.
struct Side {
  int from, to;            // the corners it joins, as indices of control points
  std::array<int, 4> run;  // the control points of its curve, in order
  int start2d;             // where its line starts in (u, v): 0 (0,0), 1 (1,0), 2 (0,1)
  bool alongU;             // the line's direction: (1,0), else (0,1)
  bool forward;            // the loop walks the curve its own way
};

constexpr Side kSides[4] = {
    {0, 12, {0, 4, 8, 12}, 0, true, true},      // v = 0
    {12, 15, {12, 13, 14, 15}, 1, false, true},  // u = 1
    {3, 15, {3, 7, 11, 15}, 2, true, false},     // v = 1
    {0, 3, {0, 1, 2, 3}, 0, false, false},       // u = 0
};

// The face's boundary: the loop `loop` of four edges. Each edge carries its
// curve in space and, as a PCURVE, the line it is in the parameters of
// `surface`, so that a reader need not find it by projection.
void SetBoundary(Entities& e, int loop, int surface, const int (&pointIds)[16]) {
  int oriented[4], edges[4];
  for (int& id : oriented) id = e.Reserve();
  for (int& id : edges) id = e.Reserve();
  std::string list;
  for (int s = 0; s < 4; ++s) {
    if (s > 0) list += ",";
    list += Ref(oriented[s]);
    e.Set(oriented[s], "ORIENTED_EDGE('',*,*," + Ref(edges[s]) + (kSides[s].forward ? ",.T.)" : ",.F.)"));
  }
  e.Set(loop, "EDGE_LOOP('',(" + list + "))");

  int vertices[16] = {};
  for (int corner : {0, 12, 15, 3}) {
    vertices[corner] = e.Add("VERTEX_POINT(''," + Ref(pointIds[corner]) + ")");
  }
  // The lines' points and directions in the parameter plane, shared.
  const int context2d = e.Add(
      "(GEOMETRIC_REPRESENTATION_CONTEXT(2) PARAMETRIC_REPRESENTATION_CONTEXT() "
      "REPRESENTATION_CONTEXT('2D SPACE',''))");
  const int starts[3] = {e.Add("CARTESIAN_POINT('',(0.,0.))"), e.Add("CARTESIAN_POINT('',(1.,0.))"),
                         e.Add("CARTESIAN_POINT('',(0.,1.))")};
  const int directionU = e.Add("DIRECTION('',(1.,0.))");
  const int directionV = e.Add("DIRECTION('',(0.,1.))");
  const int alongU = e.Add("VECTOR(''," + Ref(directionU) + ",1.)");
  const int alongV = e.Add("VECTOR(''," + Ref(directionV) + ",1.)");
  for (int s = 0; s < 4; ++s) {
    const Side& side = kSides[s];
    const int curve = e.Reserve();
    e.Set(edges[s], "EDGE_CURVE(''," + Ref(vertices[side.from]) + "," + Ref(vertices[side.to]) + "," +
                        Ref(curve) + ",.T.)");
    const int curve3d = e.Add("B_SPLINE_CURVE_WITH_KNOTS('',3," + PointList(side.run, pointIds) +
                              ",.UNSPECIFIED.,.F.,.F.,(4,4),(0.,1.),.PIECEWISE_BEZIER_KNOTS.)");
    const int line = e.Add("LINE(''," + Ref(starts[side.start2d]) + "," + Ref(side.alongU ? alongU : alongV) + ")");
    const int inParameters = e.Add("DEFINITIONAL_REPRESENTATION('',(" + Ref(line) + ")," + Ref(context2d) + ")");
    const int pcurve = e.Add("PCURVE(''," + Ref(surface) + "," + Ref(inParameters) + ")");
    e.Set(curve, "SURFACE_CURVE(''," + Ref(curve3d) + ",(" + Ref(pcurve) + "),.PCURVE_S1.)");
  }
}

}  // namespace

std::string FormatStep(const PatchPoints& points, const CadFileHeader& header) {
  const std::string part = StepString(header.partName);
  const std::string program = StepString("Veskel " + header.programVersion);

  Entities e;
  const int definitionShape = AddPart(e, part);
  const int shapeDefinition = e.Reserve();
  const int shapeRepresentation = e.Reserve();
  e.Set(shapeDefinition, "SHAPE_DEFINITION_REPRESENTATION(" + Ref(definitionShape) + "," +
                             Ref(shapeRepresentation) + ")");

  // The part's shape: one face in an open shell, placed at the origin.
  const int placement = e.Reserve();
  const int model = e.Reserve();
  const int context = e.Reserve();
  e.Set(shapeRepresentation, "MANIFOLD_SURFACE_SHAPE_REPRESENTATION(" + part + ",(" + Ref(placement) +
                                 "," + Ref(model) + ")," + Ref(context) + ")");
  const int origin = e.Add("CARTESIAN_POINT('',(0.,0.,0.))");
  const int axis = e.Add("DIRECTION('',(0.,0.,1.))");
  const int reference = e.Add("DIRECTION('',(1.,0.,0.))");
  e.Set(placement, "AXIS2_PLACEMENT_3D(''," + Ref(origin) + "," + Ref(axis) + "," + Ref(reference) + ")");
  const int shell = e.Reserve();
  e.Set(model, "SHELL_BASED_SURFACE_MODEL('',(" + Ref(shell) + "))");
  const int face = e.Reserve();
  e.Set(shell, "OPEN_SHELL('',(" + Ref(face) + "))");
  const int bound = e.Reserve();
  const int surface = e.Reserve();
  e.Set(face, "ADVANCED_FACE('',(" + Ref(bound) + ")," + Ref(surface) + ",.T.)");
  const int loop = e.Reserve();
  e.Set(bound, "FACE_OUTER_BOUND(''," + Ref(loop) + ",.T.)");

  // Every control point written once, for the surface, the curves and the
  // corners alike.
  int pointIds[16];
  for (int& id : pointIds) id = e.Reserve();
  std::string rows;
  for (int r = 0; r < 4; ++r) {
    if (r > 0) rows += ",";
    rows += PointList({4 * r, 4 * r + 1, 4 * r + 2, 4 * r + 3}, pointIds);
  }
  e.Set(surface, "B_SPLINE_SURFACE_WITH_KNOTS('',3,3,(" + rows +
                     "),.UNSPECIFIED.,.F.,.F.,.F.,(4,4),(4,4),(0.,1.),(0.,1.),.PIECEWISE_BEZIER_KNOTS.)");
  for (int k = 0; k < 16; ++k) {
    const Vector3& p = points[static_cast<std::size_t>(k)];
    e.Set(pointIds[k], "CARTESIAN_POINT('',(" + Real(p.x) + "," + Real(p.y) + "," + Real(p.z) + "))");
  }
  SetBoundary(e, loop, surface, pointIds);
  SetContext(e, context, CadUncertainty(points));

  std::string out = "ISO-10303-21;\nHEADER;\n";
  AppendWrapped(out, "FILE_DESCRIPTION(('Bicubic Bezier patch'),'2;1');");
  AppendWrapped(out, "FILE_NAME(" + StepString(header.fileName) + ",'" + IsoTime(header.time) +
                         "',(''),('')," + program + "," + program + ",'');");
  AppendWrapped(out, "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));");
  out += "ENDSEC;\nDATA;\n";
  e.AppendTo(out);
  out += "ENDSEC;\nEND-ISO-10303-21;\n";
  return out;
}
