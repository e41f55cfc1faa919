/*
 * Declares an element that ties a media file to its place in the page: the file name drives both
 * the embed tag and the attachment handling, while the alignment affects only the frame around it.
 */
#pragma once
// A multimedia file (movie, sound, animation) embedded in the page.
#include "platform/tstringlist.h"
#include "survey/elements/typeselements.h"
#include "survey/model/tobjetdv.h"

// The numeric value is written to files as a 32-bit integer, so the existing order must stay and
// new kinds belong at the end.
enum class TTypeObjMultimedia : qint32 { tobNone, tobInconnu, tobFlash, tobVideo, tobAudio };

class TDVObjMultimedia : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVObjMultimedia, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    TTypeObjMultimedia ObjetMultimedia() const { return FTypeMedia; }
    // A Flash movie also names the player's class in the parameters.
    void SetObjetMultimedia(TTypeObjMultimedia Value);
    TStringList& Parametres() { return FParametres; }
    const TStringList& Parametres() const { return FParametres; }

    // Stored as one byte; GetHTML uses its number as an index into left, center and right.
    TPosTxt Alignement = TPosTxt::tsCenter;
    // May hold a full path; the attachment methods use it whole, the tag only its last part.
    QString Fichier;
    QString TypeObjetMulimedia;

private:
    TStringList FParametres; // name=value lines
    TTypeObjMultimedia FTypeMedia = TTypeObjMultimedia::tobNone;
};
