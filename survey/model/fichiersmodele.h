#pragma once
// The files of HTML templates and documents: listing everything a template
// page references (frames, style sheets and their pictures, images, Flash
// movies, scripts) and copying it when a document is deployed or its
// template moved.
//
// Relative names are resolved against the folder passed as `dossierBase`
// (the page's own folder when the routine reads a page), never against the
// process's current directory. Stored Windows names go through the path
// layer.
#include <QString>

class TEncoding;
class T_TagParser;
class TParserCSS;
class TStringList;

// The encoding to write back a page `parser` read from its file: the one it
// was read in, UTF-8 without byte-order mark; null for the ANSI code page.
const TEncoding* EncodagePageHTML(const T_TagParser& parser);

// With a reference, the file as `ResoutCheminFichier` finds it from there;
// without one, `nom` when it has a drive, else `nom` from `dossierBase`.
QString CheminComplet(const QString& nom, const QString& reference, const QString& dossierBase);
// Adds the `CheminComplet` name when that file exists and is not listed.
void AjouteFichierExistant(TStringList& liste, const QString& nom, const QString& reference,
                           const QString& dossierBase);
bool IsCheminAbsolu(const QString& nom);
// `destination`'s path relative to the folder of `base`; the full name when
// the two lie on different drives.
QString CheminRelatif(const QString& base, const QString& destination);

// Appends each line of `source` that `dest` does not hold yet, in order.
void AjouteSansDoublon(const TStringList& source, TStringList& dest);
// Frees the object attached to each line (the list does not own them),
// then empties the list.
void LibereObjetsListe(TStringList& liste);
void VideListeFichiers(TStringList& liste);

// Every file or folder of `dossier` whose name ends with `ext` ("." added
// when missing): its name (without the extension unless `garderExt`) with
// an attached `TUnEntChaine` holding -1 and the full name. The attached
// objects belong to the caller (`LibereObjetsListe`). True when something
// was listed.
bool ListeFichiersExtension(const QString& ext, const QString& dossier, TStringList& liste, bool garderExt);
bool ListeFichiersPRF(const QString& dossier, TStringList& liste);
// Every file with an extension of a folder tree, depth first; folders
// whose names hold a "." are not entered.
void ListeFichiersDossier(const QString& dossier, TStringList& liste);
// The SRC="..." value of each line of a text file, upper-cased and decoded.
void ListeSourcesScript(const QString& fichier, TStringList& liste);

// The SRC of every FRAME tag, as written.
void ListeFramesParser(const T_TagParser& parser, TStringList& liste);
void ListeFramesHTML(const QString& fichier, TStringList& liste);

// The name inside "url(...)", without its quotes; the value itself when it
// holds no "(".
QString ExtraitUrlCSS(const QString& valeur);
void AjouteUrlCSS(const QString& valeur, TStringList& liste, const QString& reference,
                  const QString& dossierBase);
// The pictures named by the "background" and "background-image" values.
void ListeImagesCSS(const TParserCSS& parserCSS, TStringList& liste, const QString& reference,
                    const QString& dossierBase);
// The movie of every OBJECT block.
void ListeFlashHTML(const T_TagParser& parser, TStringList& liste, const QString& dossierBase);
// Pictures of style blocks, linked sheets, inline styles, the BODY and
// TABLE backgrounds, IMG and image INPUT tags.
void ListeRessourcesHTML(const T_TagParser& parser, TStringList& liste, const QString& dossierBase);
// Rewrites the page's picture and movie references to bare file names, for
// a page that will sit beside its files; `liste` (optional) receives the
// existing files. The BODY background is found from `dossierBase`, the
// others from the folder of `dossier`.
void LocaliseRessourcesHTML(T_TagParser& parser, const QString& dossier, TStringList* liste,
                            const QString& dossierBase);

// Every file the page needs: the page and its frame pages, then their
// resources, scripts and style sheets. Always true.
bool ListeFichiersParserHTML(const T_TagParser& parser, TStringList& liste, const QString& dossierBase);
// The same for a page file; false when it does not exist.
bool ListeFichiersModeleHTML(const QString& fichier, TStringList& liste);

// Copies every file of the list into `dossier`: a line "source=target"
// copies to the target (its bare name, or its whole relative path with
// `garderArborescence`), any other line to the file's bare name. Missing
// sources and failed copies go to the program's log; only a failed copy
// makes the result false, the first one's reason (naming the file) then in
// `raison` when given.
bool CopieFichiersAttaches(const TStringList& liste, const QString& dossier, bool garderArborescence,
                           bool ecraser, QString* raison = nullptr);

inline const QString SFichierNonCopie = QStringLiteral("Le fichier %1 n'a pas été copié (%2).");
inline const QString SFichierInexistant = QStringLiteral("Le fichier %1 n'existe pas.");
