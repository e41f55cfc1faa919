#pragma once
// The script and style-sheet files a parsed page loads, as the page
// generators and the template routines collect them.
class T_TagParser;
class TStringList;

// Appends the file of every SCRIPT src, resp. every LINK style-sheet href,
// of the page, each once (exact text); relative names are taken from the
// page's folder with "\" separators, web addresses stay as written.
void GetScriptsBalises(const T_TagParser& parser, TStringList& liste);
void GetFeuillesStyleBalises(const T_TagParser& parser, TStringList& liste);
