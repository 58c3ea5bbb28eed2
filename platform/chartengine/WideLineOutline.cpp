#include "platform/chartengine/WideLineOutline.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace chartengine {

namespace {

// The painter pads the rectangle within which dashes are kept by the pen's miter limit (2 by
// default) or its width, whichever is more, times the longest dash.
constexpr double kPaddingMiterLimit = 2.0;

bool SamePoint(const QPointF& a, const QPointF& b)
{
    return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y());
}

// Builds the outline of one piece: out along one side, back along the other, the two joined by
// flat caps; a closed piece gives a ring on each side instead. The last two points written
// decide how the next segment joins.
class OutlineWriter {
public:
    OutlineWriter(QPainterPath& path, double width) : path_(path), half_(width / 2) {}

    void Piece(std::span<const QPointF> points)
    {
        if (points.size() < 2)
            return;
        QLineF forwardStart, backwardStart;
        const bool forwardClosed = Side(points.begin(), points.end(), false, forwardStart);
        const bool backwardClosed = Side(points.rbegin(), points.rend(), !forwardClosed, backwardStart);
        if (!backwardClosed && !forwardStart.isNull())
            Join(points.front(), forwardStart);
    }

private:
    // One side, each segment moved half the width to its left; true when the piece is closed.
    template <class Iterator>
    bool Side(Iterator begin, Iterator end, bool capFirst, QLineF& startLine)
    {
        const QPointF start = *begin;
        QPointF previous = start;
        bool first = true;
        for (Iterator it = std::next(begin); it != end; ++it) {
            QLineF line(previous, *it);
            if (line.p1() == line.p2())
                continue;
            const double scale = half_ / std::sqrt(line.dx() * line.dx() + line.dy() * line.dy());
            line.translate(line.dy() * scale, -line.dx() * scale);
            if (!first || capFirst)
                Join(previous, line);
            else
                MoveTo(line.p1());
            if (first)
                startLine = line;
            first = false;
            LineTo(line.p2());
            previous = *it;
        }
        if (!SamePoint(start, previous))
            return false;
        if (!first)
            Join(previous, startLine);
        return true;
    }

    // A bevel from the last point written to the start of the next moved segment. On the inner
    // side of a turn of up to a right angle, where the moved segments cross, the outline turns at
    // the crossing: the painter's outline runs on to the vertex and back, around pixels that both
    // segments cover anyway. On the inner side of a sharper turn (the moved segments cross, or
    // the next one starts behind the last) the outline runs through the vertex itself. The joins
    // that follow are decided by the points the painter's outline would have.
    void Join(const QPointF& vertex, const QLineF& next)
    {
        if (SamePoint(last_, next.p1()))
            return;
        const QLineF previous(beforeLast_, last_);
        QPointF crossing;
        const bool crossed = previous.intersects(next, &crossing) == QLineF::BoundedIntersection;
        if (crossed && previous.dx() * next.dx() + previous.dy() * next.dy() >= 0) {
            path_.setElementPositionAt(path_.elementCount() - 1, crossing.x(), crossing.y());
            Passed(vertex);
            Passed(next.p1());
            return;
        }
        if (crossed || Behind(previous, next.p1()))
            LineTo(vertex);
        LineTo(next.p1());
    }

    // Whether the turn from the step (end of previous to point) to previous is more than a right
    // angle, counter-clockwise on the screen; a right angle to within the painter's fuzziness
    // (about 1e-10 degrees, a cosine of 1.6e-12) is not more.
    static bool Behind(const QLineF& previous, const QPointF& point)
    {
        constexpr double kRightAngleCosine = 1.6e-12;
        const double sx = point.x() - previous.x2(), sy = point.y() - previous.y2();
        const double cross = sy * previous.dx() - sx * previous.dy();
        const double dot = sx * previous.dx() + sy * previous.dy();
        if (cross < 0)
            return true;
        const double stepSquared = sx * sx + sy * sy;
        const double previousSquared = previous.dx() * previous.dx() + previous.dy() * previous.dy();
        return dot < -kRightAngleCosine * std::sqrt(stepSquared * previousSquared);
    }

    void Passed(const QPointF& p)
    {
        beforeLast_ = last_;
        last_ = p;
    }
    void MoveTo(const QPointF& p)
    {
        Passed(p);
        path_.moveTo(p);
    }
    void LineTo(const QPointF& p)
    {
        Passed(p);
        path_.lineTo(p);
    }

    QPainterPath& path_;
    double half_;
    QPointF beforeLast_, last_;
};

// Whether the box of a segment meets the rectangle's inside.
bool BoxMeetsRect(const QPointF& a, const QPointF& b, const QPointF& topLeft, const QPointF& bottomRight)
{
    return (a.x() > topLeft.x() || b.x() > topLeft.x()) && (a.x() < bottomRight.x() || b.x() < bottomRight.x()) &&
           (a.y() > topLeft.y() || b.y() > topLeft.y()) && (a.y() < bottomRight.y() || b.y() < bottomRight.y());
}

// Whether the segment meets the rectangle's inside.
bool SegmentMeetsRect(QPointF a, QPointF b, const QPointF& topLeft, const QPointF& bottomRight)
{
    if (!BoxMeetsRect(a, b, topLeft, bottomRight))
        return false;
    if (a.x() == b.x() || a.y() == b.y())
        return true;
    if (a.y() > b.y())
        std::swap(a, b);
    const QPointF w = b - a;
    // The two corners on either side of the segment's diagonal direction.
    const QPointF u = a.x() < b.x() ? QPointF(topLeft.x(), bottomRight.y()) - a : topLeft - a;
    const QPointF v = a.x() < b.x() ? QPointF(bottomRight.x(), topLeft.y()) - a : bottomRight - a;
    const double side1 = u.x() * w.y() - u.y() * w.x();
    const double side2 = v.x() * w.y() - v.y() * w.x();
    return (side1 < 0 && side2 > 0) || (side1 > 0 && side2 < 0);
}

// Hands each dash on to the writer as a polyline.
class DashWriter {
public:
    explicit DashWriter(std::vector<QPolygonF>& dashes) : dashes_(dashes) {}

    void Piece(std::span<const QPointF> points)
    {
        if (points.size() >= 2)
            dashes_.emplace_back(points.begin(), points.end());
    }

private:
    std::vector<QPolygonF>& dashes_;
};

// Cuts the points into dashes along their length and hands each dash on as a piece. The phase
// runs on from segment to segment; segments away from the padded rectangle only move it on.
template <class Writer>
void Dash(Writer& writer, std::span<const QPointF> points, double width, std::span<const double> dashes,
          const QRectF& visible)
{
    const size_t dashCount = dashes.size() & ~size_t(1);
    double sum = 0, longest = 0;
    for (size_t i = 0; i < dashCount; ++i) {
        sum += dashes[i];
        longest = std::max(longest, dashes[i]);
    }
    if (dashCount == 0 || qFuzzyIsNull(sum))
        return;
    const double padding = std::max(width, kPaddingMiterLimit) * longest;
    const QPointF topLeft = visible.topLeft() - QPointF(padding, padding);
    const QPointF bottomRight = visible.bottomRight() + QPointF(padding, padding);
    const double perSum = 1 / sum;

    std::vector<QPointF> piece;
    const auto flush = [&] {
        writer.Piece(piece);
        piece.clear();
    };
    size_t index = 0;
    double position = 0, segmentStart = 0, used = 0;  // used: of the current dash on earlier segments
    // Moves the phase on to the end of the current dash or gap within the first `length` of the
    // segment: the distance along it reached, or none when the dash or gap runs on past it.
    const auto step = [&](double length, double segmentStop) -> std::optional<double> {
        const double end = position + dashes[index] - used - segmentStart;
        if (end > length) {
            used = dashes[index] - (end - length);
            position = segmentStop;
            return std::nullopt;
        }
        position = end + segmentStart;
        index = index + 1 >= dashCount ? 0 : index + 1;
        used = 0;
        return end;
    };
    bool started = false;
    QPointF previous = points.front(), moveTo = previous;
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF point = points[i];
        const QLineF segment(previous, point);
        double length = std::sqrt(segment.dx() * segment.dx() + segment.dy() * segment.dy());
        const double segmentStop = segmentStart + length;
        if (!SegmentMeetsRect(previous, point, topLeft, bottomRight)) {
            length -= std::floor(length * perSum) * sum;
            while (position < segmentStop)
                step(length, segmentStop);
            started = false;
            moveTo = point;
        }
        while (position < segmentStop) {
            const bool continuing = used > 0;
            const bool drawn = index % 2 == 0;
            const std::optional<double> reached = step(length, segmentStop);
            const QPointF to = reached ? segment.pointAt(*reached / length) : segment.p2();
            if (drawn) {
                if (BoxMeetsRect(moveTo, to, topLeft, bottomRight)) {
                    if (!continuing || !started) {
                        flush();
                        piece.push_back(moveTo);
                        started = true;
                    }
                    piece.push_back(to);
                } else {
                    started = false;
                }
            }
            moveTo = to;
        }
        segmentStart = segmentStop;
        previous = point;
    }
    flush();
}

// The line's points, the first again at the end when it is closed.
std::vector<QPointF> LinePoints(const QPolygonF& line, bool closed)
{
    std::vector<QPointF> points(line.begin(), line.end());
    if (closed)
        points.push_back(line.front());
    return points;
}

}  // namespace

void AddWideLineOutline(QPainterPath& outline, const QPolygonF& line, bool closed, double width,
                        std::span<const double> dashes, const QRectF& visible)
{
    if (line.isEmpty())
        return;
    const std::vector<QPointF> points = LinePoints(line, closed);
    OutlineWriter writer(outline, width);
    if (dashes.empty())
        writer.Piece(points);
    else
        Dash(writer, points, width, dashes, visible);
}

void AddLineDashes(std::vector<QPolygonF>& pieces, const QPolygonF& line, bool closed, std::span<const double> dashes,
                   const QRectF& visible)
{
    if (line.isEmpty())
        return;
    DashWriter writer(pieces);
    Dash(writer, LinePoints(line, closed), 1.0, dashes, visible);
}

}  // namespace chartengine
