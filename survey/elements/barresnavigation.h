#pragma once
// Page furniture: a navigation bar drawn as one image whose map zones run
// the navigation actions, and a progress bar that shows how far the
// respondent has come. The server deployments repeat the first of each at
// the start of every page.
#include "base/tlist3int.h"
#include "platform/tstringlist.h"
#include "survey/model/tobjetdv.h"

class TTagParserHTML;

class TDVBarreNavigation : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVBarreNavigation, TObjetDV)
    using TObjetDV::TObjetDV;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    // The map file and each zone's number and action; reading then reads
    // the map file again to find its image and areas.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetFichierAttached(TStringList& TSL) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // The image and its map, each zone's link running its action.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    const QString& FichierMap() const { return FFichierMap; }
    void SetFichierMap(const QString& Value) { FFichierMap = Value; }
    // The zone of that number, else a new one; its index.
    int AddZone(qint32 NoZone, qint32 Act, qint32 IdxParser);
    void Clear() { FZones.Clear(); }
    void Delete(int Index) { FZones.Delete(Index); }
    int ZonesCount() const { return FZones.Count(); }
    const TList3Int& Zones() const { return FZones; }
    // Finds the image, its map and the map's areas in the map file; true
    // when at least one area was found.
    bool TraiteHTML();
    // A file with a folder part is copied beside the document, an existing
    // file there being kept.
    void CopieImage(const QString& Fichier);

    qint32 IdxImage = -1;
    qint32 idxMap = -1;
    // The image of the map, absolute; found by reading the map file.
    QString FichierImage;

private:
    bool ChargeMap(TTagParserHTML& Parser) const;

    QString FFichierMap;
    TList3Int FZones; // zone number, action, position of its AREA tag
};

class TDVBarreProgression : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVBarreProgression, TObjetDV)
    using TObjetDV::TObjetDV;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // The percentage reached and the image of the current page.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void SetPageEnCoursGeneration(int Page) override { PageEnCours = Page; }

    // The images from empty to full.
    TStringList ListeBarres;
    qint32 PageEnCours = 1; // 1-based
};
