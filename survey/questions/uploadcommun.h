#pragma once
// What the picture and the file upload questions do alike: their
// length-prefixed sub-block, their classic question, the translated button
// caption, and the files of their HTML model.
#include <QString>

class IDocumentDV;
class TMemoryStream;
class TObjetDV;
class TLDVPageHTML;
class TObject;
class TObjLangue;
class TStream;
class TStringList;
class TVultarQuestion;

void EcritSousBlocUpload(TStream& Flx, TMemoryStream& Bloc);
// False when the record holds no sub-block; a size past the bytes left is a
// read error, raised before anything is allocated.
bool LitSousBlocUpload(TStream& Flx, TMemoryStream& Bloc);
// A wide text of 255 characters, titled by the kind name.
TVultarQuestion* QuestionVultarUpload(const QString& Titre);
QString CaptionTraduiteUpload(const IDocumentDV* Document, const QString& Caption,
                              const TObjLangue& Traductions);
// The model and the files it refers to, as the element's options ask.
void AjouteModeleUpload(TObjetDV& Element, const QString& Modele, TStringList& TSL);
// Copies the files the model refers to into `Dossier`, keeping files that
// are there already.
void CopieFichiersModeleUpload(const TObjetDV& Element, const QString& Modele, const QString& Dossier);
// An existing file moves into `Rep` (copied there, over an older copy, when
// asked) and the stored name follows it.
void DeplaceFichierUpload(const QString& Resolu, const QString& Rep, bool IsCopyFile, QString& Stocke);
// Straight into the page body: the element's output, then its line breaks
// unless it sits in a table or is shown under a condition. Index unchanged.
int GetHTML2Upload(TObjetDV& Element, TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, bool InTableau,
                   int Index);
// A new reference language: the caption takes its translation when there is
// one, the model the file of that language.
void ChangeLangueUpload(const IDocumentDV* Document, qint32 LangueID, const TObjLangue& Traductions,
                        QString& Caption, QString& Modele);
