#pragma once
// The skeleton around the content of every generated page: the frame
// template as a 3 x 3 table, the HTML head and META block, the BODY tag, the
// title banner, the page form "MRLFLD" with its hidden fields and the
// navigation buttons, the online-preview popup and the paper-print page
// break. The hidden fields and their order are the contract with the survey
// server and with the page scripts.
#include "platform/tcolor.h"

#include <QString>

class TDocumentTemplate;
class TLDVNode;
class TLDVPageHTML;
class TOptionDoc;
class TStringList;

// Pixels; 0 and 0 for a missing file. A file the picture loader cannot read
// raises its error.
void GetTailleImage(const QString& Fichier, int& Largeur, int& Hauteur);

// One TD of the frame. Align and VAlign: 0 left/top, 1 centre/middle,
// 2 right/bottom, anything else nothing.
void GenCelluleCadre(TStringList& Lignes, bool FixedWidth, int Width, const QString& ImageFile, int Align,
                     int VAlign, bool AsBackground, bool HeightFromImage, bool WidthFromImage, TColor Colour,
                     bool UseColour, bool Nbsp);
void GenCadreEntete(TDocumentTemplate& Template, TStringList& Lignes, TOptionDoc& Options,
                    TLDVPageHTML* Pages);
void GenCadrePied(TDocumentTemplate& Template, TStringList& Lignes, TOptionDoc& Options);
QString GenMetaEntete();
// The title is written HTML-escaped.
void GenEnteteHTML(TStringList& Lignes, const QString& Titre, const QString& Charset);
void GenBaliseBody(TStringList& Lignes, TOptionDoc& Options, bool OnLoad, bool OnUnload, bool OnBeforeUnload);
void GenTitreDocument(TStringList& Lignes, TOptionDoc& Options, TLDVPageHTML* Pages);
void GenBaliseForm(TStringList& Lignes, TOptionDoc& Options, const QString& OperationId,
                   const QString& QuestionnaireId);
// Page -1 (every page) and -2 (a list of pages) number the fields with the
// page count.
void GenChampsCaches(TStringList& Lignes, TOptionDoc& Options, int PageCount, TLDVPageHTML& Pages,
                     bool VerifBeforeSubmit, int Page);
// The fields that close the page `NoPage` ends (1-based).
void GenChampsCachesSautPage(int NoPage, TStringList& Lignes);
void GenPopupApercuEnLigne(TStringList& Lignes, TOptionDoc& Options, int PageCount, TLDVPageHTML& Pages,
                           int PageNo);
void GenSautPageImpression(TStringList& Lignes, TOptionDoc& Options, TLDVPageHTML& Pages);
// The BODY content of an HTML file, its referenced files copied beside the
// document.
void GenCorpsFichierHTML(const QString& Fichier, TLDVNode* Document, TStringList& Lignes);

// The document title, empty when it is only the document's file name.
QString TitreDocumentSecure(TOptionDoc& Options);
// One hidden INPUT as the page form writes them.
QString ChampCache(const QString& Nom, const QString& Valeur);

// The routines above registered for the document's page writer.
void EnregistreEmetteursSquelette();
