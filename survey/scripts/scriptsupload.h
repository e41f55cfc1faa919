#pragma once
// The browser side of picture and file uploads: one upload object per file
// field (posting through a hidden frame or the Flash uploader beside the
// pages), the server's answer "CheckUpload", fitting an uploaded picture
// into its box, the loading indicator, and the popup that shows a picture.
class TLDVPageHTML;
class TStringList;

// Part of the common script: written with it, left out with it when the
// installation's shared common file replaces it.
void GenJvsObjetsUpload(TStringList& Lines);
// Nothing unless some page shows uploaded pictures in a popup.
void GenJvsPopupUpldImage(TStringList& Lines, const TLDVPageHTML& Pages);
