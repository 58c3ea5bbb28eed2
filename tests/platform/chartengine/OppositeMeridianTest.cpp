// Lines and rings across the meridian opposite the view centre, cut there into parts that each
// stay on their own side.

#include "platform/chartengine/OppositeMeridian.h"

#include "platform/chartengine/GeoProjection.h"
#include "platform/geodesy/NormalisedCoordinates.h"

#include <QTransform>
#include <gtest/gtest.h>

using namespace chartengine;
using cmgbase::GeoPoint;

namespace {

// Units of PlanePoint::east in a half turn: EastDegrees scales by 180 / kHalfTurn, so an east of
// kHalfTurn reads as 180 degrees and -kHalfTurn as -180.
constexpr double kHalfTurn = 2147483648.0;

// Builds a point in the normalised units the cut takes, longitude first, each converted by
// deg2nrm.
GeoPoint Degrees(double longitude, double latitude) { return {cmgbase::deg2nrm(longitude), cmgbase::deg2nrm(latitude)}; }

double EastDegrees(const PlanePoint& p) { return p.east * 180.0 / kHalfTurn; }

class OppositeMeridianTest : public ::testing::Test {
protected:
    OppositeMeridianTest()
    {
        // Reads the projection's current block and writes it back with only scale and centre
        // changed, so the other fields keep their values; the centre on the prime meridian puts
        // the cut at 180 degrees, which every expected value below relies on.
        ProjectionBlock block;
        projection.GetBlock(&block);
        block.scale = 100000000;
        block.centre = Degrees(0.0, 0.0);  // the opposite meridian is 180 degrees
        projection.PutBlock(block);
    }

    GeoProjection projection;
    // An identity transform, so the mapping adds nothing to what the projection gives.
    ViewMapping mapping{projection, QTransform()};
};

TEST_F(OppositeMeridianTest, WhatDoesNotCrossItIsLeftToThePointMapping)
{
    const std::vector<GeoPoint> square{Degrees(170, 0), Degrees(179, 0), Degrees(179, 10), Degrees(170, 10)};
    // Neither the ring form (true) nor the line form (false) yields parts for a square between 170
    // and 179 degrees.
    EXPECT_TRUE(CutAtOppositeMeridian(square, true, mapping).empty());
    EXPECT_TRUE(CutAtOppositeMeridian(square, false, mapping).empty());
}

TEST_F(OppositeMeridianTest, ALineIsCutIntoARunOnEachSide)
{
    // The first edge crosses 180 going east from 170 to -170 at latitude 10; the second runs north
    // along -170.
    const std::vector<GeoPoint> line{Degrees(170, 10), Degrees(-170, 10), Degrees(-170, 20)};
    const auto parts = CutAtOppositeMeridian(line, false, mapping);
    ASSERT_EQ(parts.size(), 2u);
    // West of the centre from the meridian on, and east of the centre up to it.
    ASSERT_EQ(parts[0].size(), 3u);
    EXPECT_NEAR(EastDegrees(parts[0].front()), -180.0, 1e-6);
    EXPECT_NEAR(EastDegrees(parts[0][1]), -170.0, 1e-6);
    ASSERT_EQ(parts[1].size(), 2u);
    EXPECT_NEAR(EastDegrees(parts[1].front()), 170.0, 1e-6);
    EXPECT_NEAR(EastDegrees(parts[1].back()), 180.0, 1e-6);
    // Both cut points lie on one northing, as the crossing edge has latitude 10 at both ends.
    EXPECT_DOUBLE_EQ(parts[0].front().northing, parts[1].back().northing);
    // Northing depends on latitude alone, so the point at -170, 10 matches one at 0, 10.
    EXPECT_DOUBLE_EQ(parts[0][1].northing, ViewMapping::NorthingOf(Degrees(0, 10).y));
}

TEST_F(OppositeMeridianTest, ARingIsCutIntoARingOnEachSideAndARingRoundAPoleIsClosedAlongIt)
{
    const std::vector<GeoPoint> square{Degrees(170, 0), Degrees(-170, 0), Degrees(-170, 10), Degrees(170, 10)};
    const auto halves = CutAtOppositeMeridian(square, true, mapping);
    ASSERT_EQ(halves.size(), 2u);
    for (const auto& half : halves) {
        double west = 1e9, east = -1e9;
        for (const PlanePoint& p : half)
            west = std::min(west, EastDegrees(p)), east = std::max(east, EastDegrees(p));
        EXPECT_NEAR(east - west, 10.0, 1e-6) << "each half is 10 degrees wide, not 340";
        // One half ends at 170 and the other starts at -170.
        EXPECT_TRUE(std::abs(west - 170.0) < 1e-6 || std::abs(east + 170.0) < 1e-6);
    }

    // Round the south pole, eastward from 0 degrees at 70 S: parts over the whole width, their
    // southern sides on the pole's parallel.
    std::vector<GeoPoint> polar;
    // Twelve vertices every 30 degrees at 70 S, wrapped into -180 to 180 so 210 becomes -150; the
    // ring encloses the pole.
    for (int longitude = 0; longitude < 360; longitude += 30)
        polar.push_back(Degrees(longitude <= 180 ? longitude : longitude - 360, -70));
    const auto around = CutAtOppositeMeridian(polar, true, mapping);
    ASSERT_FALSE(around.empty());
    double west = 1e9, east = -1e9, south = 0;
    for (const auto& part : around)
        for (const PlanePoint& p : part) {
            west = std::min(west, EastDegrees(p)), east = std::max(east, EastDegrees(p));
            south = std::min(south, p.northing);
        }
    EXPECT_NEAR(west, -180.0, 1e-6);
    EXPECT_NEAR(east, 180.0, 1e-6);
    EXPECT_DOUBLE_EQ(south, ViewMapping::NorthingOf(-(1 << 30)));
}

}  // namespace
