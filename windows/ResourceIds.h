/* ResourceIds: the ids of tandrel.dll's resources, read by the resource
 * script (plugin/tandrel.rc) and by the windows that load them. Plain macros,
 * because the resource compiler reads this file too. */
#ifndef TANDREL_WINDOWS_RESOURCEIDS_H
#define TANDREL_WINDOWS_RESOURCEIDS_H

/* Icons: the windows' icon and the pictures of the plus and minus buttons. */
#define TANDREL_ICON_WINDOW 1
#define TANDREL_ICON_PLUS 2
#define TANDREL_ICON_MINUS 3

/* The help window's four JPEG pictures (RCDATA), decoded at run time. */
#define TANDREL_HELP_PICTURE_ICON 101   /* help1.jpg, 55 x 55: the plug-in's icon */
#define TANDREL_HELP_PICTURE_TOOL 102   /* help2.jpg, 148 x 140: the tool window */
#define TANDREL_HELP_PICTURE_EDITOR 103 /* help3.jpg, 266 x 297: the route editor */
#define TANDREL_HELP_PICTURE_CONF 104   /* help4.jpg, 295 x 495: the configuration window */

#endif
