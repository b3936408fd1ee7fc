// A zip wire: "zipwire_start_" and its digit place its upper end; the last "zipwire_end_" line of the
// same digit after it gives the far end. Workers ride it when that is the shorter way. It is never built,
// gathered at or clicked: it only draws its two posts and the wire between them.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingZipWire : public tBuilding {
public:
    int zipWireID = 0;
    // The far end, once its end line was read (-1 until then).
    int gridXend = -1;
    int gridYend = -1;
    // Where the far post is drawn, seated on its tile as the near one.
    float dxe = 0;
    float dye = 0;
    // The middle between the posts and the wire's slope there.
    float zipWireX = 0;
    float zipWireY = 0;
    float zipWireAngle = 0;
    // How far above the posts' positions the wire hangs.
    float zipWireYoffset = 20;
    platform::ImageRef imgWire;

    using tBuilding::tBuilding;

    void init_specific() override;
    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    void updateZipWireInfo(int x, int y);
    // Only its state and its (unused) door: no buttons and no tooltip.
    void doEvents() override;
    void draw() override;
    void draw_buttons() override {}
    // The clip that cuts the wire picture between the two posts.
    void setMyViewPort() const;
    // Whether both ends are known.
    bool hasEnd() const { return gridXend >= 0 && gridYend >= 0; }
};
