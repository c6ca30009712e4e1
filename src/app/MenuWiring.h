#pragma once

class frmMDIVelmora;
class Session;

// Gives every menu item its handler. A plain list: each subsystem's windows add their lines here.
void wireMenus(frmMDIVelmora &main, Session &session);
