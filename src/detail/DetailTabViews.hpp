#pragma once

// Registers what the detail screen's tabs make by name: the details tab's interface
// ("detailsView"), its grid cell ("ZhouBianCell") and the programme tile ("ProjectDetailsCell").
void registerDetailTabViews();
