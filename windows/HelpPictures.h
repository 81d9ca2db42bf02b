// HelpPictures: resource ids of the help window's four JPEG pictures (RCDATA
// in tandrel.rc, decoded by TandrelHelp.cpp). Plain macros, because the
// resource compiler reads this file too.
#ifndef TANDREL_WINDOWS_HELPPICTURES_H
#define TANDREL_WINDOWS_HELPPICTURES_H

#define TANDREL_HELP_PICTURE_ICON 101    /* help1.jpg, 55 x 55: the plug-in's icon */
#define TANDREL_HELP_PICTURE_TOOL 102    /* help2.jpg, 148 x 140: the tool window */
#define TANDREL_HELP_PICTURE_EDITOR 103  /* help3.jpg, 266 x 297: the route editor */
#define TANDREL_HELP_PICTURE_CONF 104    /* help4.jpg, 295 x 495: the configuration window */

#endif
