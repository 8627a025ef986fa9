/*
 * Gives names to the numbers that drawing calls, font records and object queries exchange. Some
 * groups are plain ordinals, some are single bits to be joined with |, and some pack a small
 * number into a few bits beside flags, which must be masked before comparing. Values repeat from
 * group to group, and the compiler sees only integers, so a constant means something only in the
 * parameter or field it belongs to. DrawFrameControl shows the pattern: a type picks the group,
 * the low byte of state the kind, and the higher bits the modifiers.
 */
#pragma once

// Numeric constants of the device-context API. They keep the platform's values because stored
// settings, painters and tests quote them.

#include "platform/win/types.h"

// Raster operations of the block transfers (ternary: pattern, source, destination).
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 are the truth table of the operation. It can be worked out by applying the
// operation to 0xF0 for the pattern, 0xCC for the source and 0xAA for the destination: source OR
// destination is 0xCC | 0xAA = 0xEE.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
// Source AND NOT destination: 0xCC & 0x55 = 0x44.
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
// NOT source OR destination: 0x33 | 0xAA = 0xBB.
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
// The one named operation that uses all three operands: 0xF0 | 0x33 | 0xAA = 0xFB.
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
// The tables 0x00 here and 0xFF in the next line depend on no operand, so neither a source nor a
// pattern is needed.
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
// This and the next are flags above the truth table, added to an operation with |; mask them off
// before comparing with a plain operation code.
inline constexpr DWORD NOMIRRORBITMAP = 0x80000000;
inline constexpr DWORD CAPTUREBLT = 0x40000000;

// Binary raster operations of pens and fills (SetROP2).
inline constexpr Integer R2_BLACK = 1;
// Less one, each mode is a four-bit truth table, with 1100 for the pen and 1010 for the
// destination. R2_MASKPEN is 9 because 1100 & 1010 = 1000, which is 8; R2_COPYPEN is 1100 + 1 = 13
// and R2_NOP is 1010 + 1 = 11.
inline constexpr Integer R2_NOTMERGEPEN = 2;
inline constexpr Integer R2_MASKNOTPEN = 3;
inline constexpr Integer R2_NOTCOPYPEN = 4;
inline constexpr Integer R2_MASKPENNOT = 5;
inline constexpr Integer R2_NOT = 6;
inline constexpr Integer R2_XORPEN = 7;
inline constexpr Integer R2_NOTMASKPEN = 8;
inline constexpr Integer R2_MASKPEN = 9;
inline constexpr Integer R2_NOTXORPEN = 10;
inline constexpr Integer R2_NOP = 11;
inline constexpr Integer R2_MERGENOTPEN = 12;
inline constexpr Integer R2_COPYPEN = 13;
inline constexpr Integer R2_MERGEPENNOT = 14;
inline constexpr Integer R2_MERGEPEN = 15;
inline constexpr Integer R2_WHITE = 16;

// Background modes, fill modes, stretch modes, mapping modes.
inline constexpr Integer TRANSPARENT = 1;
// The background, fill, stretch and mapping modes all start at 1, so passing a mode to the wrong
// setter compiles and quietly selects something else.
inline constexpr Integer OPAQUE = 2;
inline constexpr Integer ALTERNATE = 1;
inline constexpr Integer WINDING = 2;
inline constexpr Integer BLACKONWHITE = 1;
inline constexpr Integer WHITEONBLACK = 2;
inline constexpr Integer COLORONCOLOR = 3;
inline constexpr Integer HALFTONE = 4;
// The STRETCH_ names are second names for the four modes above. A switch cannot list both names of
// a pair, as the case labels would clash.
inline constexpr Integer STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr Integer STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr Integer STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr Integer STRETCH_HALFTONE = HALFTONE;
inline constexpr Integer MM_TEXT = 1;
inline constexpr Integer GM_COMPATIBLE = 1;
inline constexpr Integer GM_ADVANCED = 2;

// Pen styles.
inline constexpr UINT PS_SOLID = 0;
inline constexpr UINT PS_DASH = 1;
inline constexpr UINT PS_DOT = 2;
inline constexpr UINT PS_DASHDOT = 3;
inline constexpr UINT PS_DASHDOTDOT = 4;
inline constexpr UINT PS_NULL = 5;
inline constexpr UINT PS_INSIDEFRAME = 6;
inline constexpr UINT PS_USERSTYLE = 7;
inline constexpr UINT PS_ALTERNATE = 8;
// The style is a number, not a set of flags: PS_DASHDOT (3) has the bits of PS_DASH and PS_DOT.
// Mask first, then compare.
inline constexpr UINT PS_STYLE_MASK = 0x0000000F;
// Zero, like the round join and the cosmetic type, so it cannot be found with a bit test; compare
// the masked field with it. In 0x00011102 the fields read geometric, bevel join, square cap and
// dotted.
inline constexpr UINT PS_ENDCAP_ROUND = 0x00000000;
inline constexpr UINT PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr UINT PS_ENDCAP_FLAT = 0x00000200;
inline constexpr UINT PS_ENDCAP_MASK = 0x00000F00;
inline constexpr UINT PS_JOIN_ROUND = 0x00000000;
inline constexpr UINT PS_JOIN_BEVEL = 0x00001000;
inline constexpr UINT PS_JOIN_MITER = 0x00002000;
inline constexpr UINT PS_JOIN_MASK = 0x0000F000;
inline constexpr UINT PS_COSMETIC = 0x00000000;
inline constexpr UINT PS_GEOMETRIC = 0x00010000;
inline constexpr UINT PS_TYPE_MASK = 0x000F0000;

// Brush styles and hatches.
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
// Another name for the same style, so one check covers both.
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;
inline constexpr UINT BS_DIBPATTERN = 5;
inline constexpr UINT BS_DIBPATTERNPT = 6;
inline constexpr Integer HS_HORIZONTAL = 0;
inline constexpr Integer HS_VERTICAL = 1;
inline constexpr Integer HS_FDIAGONAL = 2;
inline constexpr Integer HS_BDIAGONAL = 3;
inline constexpr Integer HS_CROSS = 4;
inline constexpr Integer HS_DIAGCROSS = 5;

// Stock objects.
inline constexpr Integer WHITE_BRUSH = 0;
// The stock numbers are contiguous except for 9, which has no name here; code that loops over the
// range has to allow for that gap.
inline constexpr Integer LTGRAY_BRUSH = 1;
inline constexpr Integer GRAY_BRUSH = 2;
inline constexpr Integer DKGRAY_BRUSH = 3;
inline constexpr Integer BLACK_BRUSH = 4;
inline constexpr Integer NULL_BRUSH = 5;
inline constexpr Integer HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr Integer WHITE_PEN = 6;
inline constexpr Integer BLACK_PEN = 7;
inline constexpr Integer NULL_PEN = 8;
inline constexpr Integer OEM_FIXED_FONT = 10;
inline constexpr Integer ANSI_FIXED_FONT = 11;
inline constexpr Integer ANSI_VAR_FONT = 12;
inline constexpr Integer SYSTEM_FONT = 13;
inline constexpr Integer DEVICE_DEFAULT_FONT = 14;
inline constexpr Integer DEFAULT_PALETTE = 15;
inline constexpr Integer SYSTEM_FIXED_FONT = 16;
inline constexpr Integer DEFAULT_GUI_FONT = 17;
// Unlike the other stock brushes and pens, DC_BRUSH and DC_PEN have no fixed colour: they take the
// one currently set in the device context.
inline constexpr Integer DC_BRUSH = 18;
inline constexpr Integer DC_PEN = 19;

// Object types (GetObjectType).
inline constexpr DWORD OBJ_PEN = 1;
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_PAL = 5;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
// Memory contexts have their own type, so a test for any device context must accept both this and
// OBJ_DC. OBJ_EXTPEN and OBJ_PEN go together in the same way.
inline constexpr DWORD OBJ_MEMDC = 10;
inline constexpr DWORD OBJ_EXTPEN = 11;

// Region results and combine modes.
inline constexpr Integer RGN_ERROR = 0;
// An empty region is a success and not 0; only RGN_ERROR reports a failure.
inline constexpr Integer NULLREGION = 1;
inline constexpr Integer SIMPLEREGION = 2;
inline constexpr Integer COMPLEXREGION = 3;
// The combine modes are arguments, not results, although their values 1 to 3 coincide with the
// region results above.
inline constexpr Integer RGN_AND = 1;
inline constexpr Integer RGN_OR = 2;
inline constexpr Integer RGN_XOR = 3;
inline constexpr Integer RGN_DIFF = 4;
inline constexpr Integer RGN_COPY = 5;

// Text alignment and output options.
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
// Contains the bit of TA_RIGHT (2), so a plain test for TA_RIGHT also hits centred text. Compare
// (align & TA_CENTER) with the wanted value. TA_BASELINE (24) contains TA_BOTTOM (8) in the same
// way.
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT TA_RTLREADING = 256;
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
inline constexpr UINT ETO_GLYPH_INDEX = 0x0010;
inline constexpr UINT ETO_RTLREADING = 0x0080;
inline constexpr UINT ETO_IGNORELANGUAGE = 0x1000;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
// Centre and right are separate bits here, unlike in the TA_ group, and the two sets are not
// interchangeable: 2 is right in both, but 1 is centre here and TA_UPDATECP there. Left and top
// are 0, that is, the absence of the others.
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
// With this flag the platform reads bits 8 to 15 of the format as the tab width, the same bits
// that hold DT_NOCLIP up to DT_END_ELLIPSIS, so those flags cannot be combined with it.
inline constexpr UINT DT_TABSTOP = 0x00000080;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
// Turns the call into a measurement: the rectangle is updated to fit the text and nothing is
// drawn.
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_INTERNAL = 0x00001000;
inline constexpr UINT DT_EDITCONTROL = 0x00002000;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_MODIFYSTRING = 0x00010000;
inline constexpr UINT DT_RTLREADING = 0x00020000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
inline constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;
inline constexpr UINT DT_PREFIXONLY = 0x00200000;

// Device capabilities (GetDeviceCaps).
inline constexpr Integer DRIVERVERSION = 0;
inline constexpr Integer TECHNOLOGY = 2;
inline constexpr Integer HORZSIZE = 4;
inline constexpr Integer VERTSIZE = 6;
inline constexpr Integer HORZRES = 8;
inline constexpr Integer VERTRES = 10;
inline constexpr Integer BITSPIXEL = 12;
inline constexpr Integer PLANES = 14;
inline constexpr Integer NUMCOLORS = 24;
inline constexpr Integer RASTERCAPS = 38;
inline constexpr Integer LOGPIXELSX = 88;
inline constexpr Integer LOGPIXELSY = 90;
inline constexpr Integer SIZEPALETTE = 104;
inline constexpr Integer NUMRESERVED = 106;
inline constexpr Integer COLORRES = 108;
inline constexpr Integer VREFRESH = 116;
// Vertical comes before horizontal here, the reverse of HORZRES and VERTRES.
inline constexpr Integer DESKTOPVERTRES = 117;
inline constexpr Integer DESKTOPHORZRES = 118;
inline constexpr Integer SHADEBLENDCAPS = 120;
// An answer to the TECHNOLOGY query, not a DrawText format, despite the prefix it shares with
// them.
inline constexpr Integer DT_RASDISPLAY = 1;
// The RC_ values are bits of the RASTERCAPS answer, to be tested with & and never passed as a
// query index.
inline constexpr Integer RC_BITBLT = 0x0001;
inline constexpr Integer RC_BITMAP64 = 0x0008;
inline constexpr Integer RC_DI_BITMAP = 0x0080;
inline constexpr Integer RC_DIBTODEV = 0x0200;
inline constexpr Integer RC_STRETCHBLT = 0x0800;
inline constexpr Integer RC_STRETCHDIB = 0x2000;

// Device-independent bitmaps.
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
// The colour table then holds 16-bit palette indices instead of colours, which also changes the
// size of the table.
inline constexpr UINT DIB_PAL_COLORS = 1;
inline constexpr DWORD CBM_INIT = 4;

// Fonts.
inline constexpr Integer LF_FACESIZE = 32;
// Zero leaves the weight to the font mapper; it is not the lightest weight.
inline constexpr Integer FW_DONTCARE = 0;
inline constexpr Integer FW_THIN = 100;
inline constexpr Integer FW_LIGHT = 300;
inline constexpr Integer FW_NORMAL = 400;
inline constexpr Integer FW_MEDIUM = 500;
inline constexpr Integer FW_SEMIBOLD = 600;
inline constexpr Integer FW_BOLD = 700;
inline constexpr Integer FW_HEAVY = 900;
inline constexpr Byte ANSI_CHARSET = 0;
// The default is 1, not 0: a font record filled with zeros asks for ANSI_CHARSET.
inline constexpr Byte DEFAULT_CHARSET = 1;
inline constexpr Byte SYMBOL_CHARSET = 2;
inline constexpr Byte SHIFTJIS_CHARSET = 128;
inline constexpr Byte HANGEUL_CHARSET = 129;
inline constexpr Byte GB2312_CHARSET = 134;
inline constexpr Byte CHINESEBIG5_CHARSET = 136;
inline constexpr Byte GREEK_CHARSET = 161;
inline constexpr Byte TURKISH_CHARSET = 162;
inline constexpr Byte HEBREW_CHARSET = 177;
inline constexpr Byte ARABIC_CHARSET = 178;
inline constexpr Byte BALTIC_CHARSET = 186;
inline constexpr Byte RUSSIAN_CHARSET = 204;
inline constexpr Byte THAI_CHARSET = 222;
inline constexpr Byte EASTEUROPE_CHARSET = 238;
inline constexpr Byte OEM_CHARSET = 255;
inline constexpr Byte OUT_DEFAULT_PRECIS = 0;
inline constexpr Byte OUT_TT_PRECIS = 4;
inline constexpr Byte OUT_TT_ONLY_PRECIS = 7;
inline constexpr Byte CLIP_DEFAULT_PRECIS = 0;
inline constexpr Byte DEFAULT_QUALITY = 0;
inline constexpr Byte DRAFT_QUALITY = 1;
inline constexpr Byte PROOF_QUALITY = 2;
inline constexpr Byte NONANTIALIASED_QUALITY = 3;
inline constexpr Byte ANTIALIASED_QUALITY = 4;
inline constexpr Byte CLEARTYPE_QUALITY = 5;
inline constexpr Byte DEFAULT_PITCH = 0;
// The pitch takes the low two bits of a byte whose high four bits hold the family, so the two are
// joined with |: VARIABLE_PITCH | FF_SWISS is 0x22.
inline constexpr Byte FIXED_PITCH = 1;
inline constexpr Byte VARIABLE_PITCH = 2;
inline constexpr Byte FF_DONTCARE = 0x00;
// Families are numbers in the high four bits, not flags: FF_MODERN (0x30) equals FF_ROMAN |
// FF_SWISS. Compare after masking with 0xF0.
inline constexpr Byte FF_ROMAN = 0x10;
inline constexpr Byte FF_SWISS = 0x20;
inline constexpr Byte FF_MODERN = 0x30;
inline constexpr Byte FF_SCRIPT = 0x40;
inline constexpr Byte FF_DECORATIVE = 0x50;
/// Set in tmPitchAndFamily for a variable-pitch font (the bit's name is historical).
inline constexpr Byte TMPF_FIXED_PITCH = 0x01;
inline constexpr Byte TMPF_VECTOR = 0x02;
// EnumFontFamiliesEx sets this bit for smoothly scalable families. It belongs to tmPitchAndFamily;
// the font type given to the callback is a separate value that happens to be the same number.
inline constexpr Byte TMPF_TRUETYPE = 0x04;

// Edges (DrawEdge).
inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
// BDR_OUTER and BDR_INNER are masks that split an edge into its outer and inner line; each line is
// either raised or sunken.
inline constexpr UINT BDR_OUTER = 0x0003;
inline constexpr UINT BDR_INNER = 0x000C;
inline constexpr UINT BDR_RAISED = 0x0005;
inline constexpr UINT BDR_SUNKEN = 0x000A;
// An edge is one outer line joined with one inner line. Equal directions give raised (5) or sunken
// (10), opposite ones etched (6) or bump (9).
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
inline constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
inline constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
// All four sides, 0x000F. The higher bits change how the edge is drawn: a soft push button with a
// filled middle that also shrinks its rectangle is 0x380F.
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr UINT BF_DIAGONAL = 0x0010;
inline constexpr UINT BF_MIDDLE = 0x0800;
inline constexpr UINT BF_SOFT = 0x1000;
inline constexpr UINT BF_ADJUST = 0x2000;
inline constexpr UINT BF_FLAT = 0x4000;
inline constexpr UINT BF_MONO = 0x8000;

// Predefined system bitmaps (LoadSystemBitmap).
inline constexpr Integer OBM_CHECKBOXES = 32759;

// Frame controls (DrawFrameControl).
inline constexpr UINT DFC_CAPTION = 1;
inline constexpr UINT DFC_MENU = 2;
inline constexpr UINT DFC_SCROLL = 3;
inline constexpr UINT DFC_BUTTON = 4;
// DrawFrameControl has no case for this type and returns 0.
inline constexpr UINT DFC_POPUPMENU = 5;
// The kinds fill the low byte and start again for each type: 0 is the close button, the menu
// arrow, the scroll-up button or the check box, depending on the DFC_ value passed with it.
inline constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
inline constexpr UINT DFCS_CAPTIONMIN = 0x0001;
inline constexpr UINT DFCS_CAPTIONMAX = 0x0002;
inline constexpr UINT DFCS_CAPTIONRESTORE = 0x0003;
inline constexpr UINT DFCS_CAPTIONHELP = 0x0004;
inline constexpr UINT DFCS_MENUARROW = 0x0000;
inline constexpr UINT DFCS_MENUCHECK = 0x0001;
inline constexpr UINT DFCS_MENUBULLET = 0x0002;
inline constexpr UINT DFCS_MENUARROWRIGHT = 0x0004;
inline constexpr UINT DFCS_SCROLLUP = 0x0000;
inline constexpr UINT DFCS_SCROLLDOWN = 0x0001;
inline constexpr UINT DFCS_SCROLLLEFT = 0x0002;
inline constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
inline constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
inline constexpr UINT DFCS_SCROLLSIZEGRIP = 0x0008;
inline constexpr UINT DFCS_SCROLLSIZEGRIPRIGHT = 0x0010;
inline constexpr UINT DFCS_BUTTONCHECK = 0x0000;
inline constexpr UINT DFCS_BUTTONRADIOIMAGE = 0x0001;
inline constexpr UINT DFCS_BUTTONRADIOMASK = 0x0002;
// The button kinds from here to DFCS_BUTTONPUSH are single bits, and DrawButton tests radio and
// push as such, while the image and mask forms are compared as whole values.
inline constexpr UINT DFCS_BUTTONRADIO = 0x0004;
inline constexpr UINT DFCS_BUTTON3STATE = 0x0008;
inline constexpr UINT DFCS_BUTTONPUSH = 0x0010;
// From here on the values are flags above the low byte, to be joined with any kind; the drawing
// code masks with 0xFF to get the kind back.
inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_CHECKED = 0x0400;
// The same number as BF_MIDDLE but with the opposite effect. DFCS_HOT likewise shares its value
// with BF_SOFT, so state flags cannot be handed to DrawEdge as they are; ButtonBody translates
// them one by one.
inline constexpr UINT DFCS_TRANSPARENT = 0x0800;
inline constexpr UINT DFCS_HOT = 0x1000;
inline constexpr UINT DFCS_ADJUSTRECT = 0x2000;
inline constexpr UINT DFCS_FLAT = 0x4000;
inline constexpr UINT DFCS_MONO = 0x8000;

// Special colour values.
inline constexpr DWORD CLR_INVALID = 0xFFFFFFFF;
// Equal to CLR_INVALID, so only the call it comes from tells "no colour" from a failure.
inline constexpr DWORD CLR_NONE = 0xFFFFFFFF;
// The top byte is 0 in a plain RGB colour, so this value cannot be mistaken for black.
inline constexpr DWORD CLR_DEFAULT = 0xFF000000;
inline constexpr DWORD GDI_ERROR = 0xFFFFFFFF;
