#pragma once
#include <QChar>
#include <QString>

// The one path layer. Stored paths may be Windows paths ("C:\ETUDES\ENQ.P",
// "..\Models\x.bmp"): both "\" and "/" separate folders here, a drive is a
// letter and a colon or a "\\server\share" prefix, and on this platform a
// path that starts with "/" counts as having a drive too (it is absolute).
// Files are found without regard to case; extensions compare without case.

bool IsPathDelimiter(QChar c); // "\" or "/"

// "C:", "\\server\share", "/" for an absolute local path, else empty.
QString ExtractFileDrive(const QString& path);
bool HasDrive(const QString& path);
// Up to and including the last delimiter (or the drive's colon).
QString ExtractFilePath(const QString& path);
// The same without the final delimiter, unless it is the root.
QString ExtractFileDir(const QString& path);
QString ExtractFileName(const QString& path);
// From the last "." of the file name, the dot included; empty when none.
QString ExtractFileExt(const QString& path);
QString ChangeFileExt(const QString& path, const QString& extension);
// Appends a delimiter to a non-empty path that lacks one, in the path's own
// style: "\" when it already uses backslashes only, "/" otherwise.
QString IncludeTrailingPathDelimiter(const QString& path);
QString ExcludeTrailingPathDelimiter(const QString& path);
bool SameFileExt(const QString& a, const QString& b); // without case

// A stored path in this platform's form: separators become "/", and a drive
// letter is replaced by the folder mapped to it (the root when unmapped).
QString ToNativePath(const QString& path);
// Maps a drive letter to a local folder (tests point it at a temporary tree).
void SetDriveRoot(QChar drive, const QString& folder);
void ClearDriveRoots();

// The existing file or folder the stored path designates, each part matched
// without regard to case when the exact spelling is missing; empty when there
// is none.
QString ResolveExistingPath(const QString& path);
// The path to use to create or open the file: the existing entry when there
// is one, else its existing folder (matched without case) plus the file name.
QString ResolvePathForWrite(const QString& path);
bool FileExists(const QString& path);      // an existing file (not a folder)
bool DirectoryExists(const QString& path); // an existing folder
// Creates the folder and its parents; true when it exists afterwards.
bool ForceDirectories(const QString& path);

// How many times a folder's entries were read to find a file by name or to
// clean it up, since the start (tests count them).
quint64 FolderListings();
void CountFolderListing();
