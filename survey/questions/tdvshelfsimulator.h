#pragma once
// A closed question whose answers are products on a shelf drawn by an
// embedded Flash movie: the movie hands the respondent's choice back to the
// page script, which fills the hidden answer fields. The element writes the
// fields, the movie, its page-start calls and the movie's parameter file.
#include "survey/model/iquestionquali.h"
#include "survey/model/tobjetdvbase.h"

#include <memory>

class TLObjPropFlash;

class TDVShelfSimulator : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVShelfSimulator, TObjetDVBase)
    explicit TDVShelfSimulator(TObject* AOwner);
    ~TDVShelfSimulator() override;

    // Its fields sit in a sub-block of their own, preceded by its size; a
    // size past the bytes left is a read error, raised before anything is
    // allocated.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    // One closed question, built here alone.
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override;
    int GetNbQuestions() const override { return 1; }
    using TObjetDVBase::CopySource;
    // Its own fields come along from any shelf, whatever the kind of copy.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm) override;
    // The flag itself, also while the element is inactive.
    bool IsObligatoire() const override { return FObligatoire; }
    void SetIsObligatoire(bool Value) override { FObligatoire = Value; }

    const QString& ModeleFlash() const { return FModeleFlash; }
    void SetModeleFlash(const QString& Value) { FModeleFlash = Value; }
    TLObjPropFlash& PropFlash() { return *FPropFlash; }
    // A single-answer shelf reads (and stores) 1.
    qint32 NbReponses();
    // How many products the shelf takes, as data entry takes them: every
    // product it shows (at most 250) when it takes any number, whatever
    // count it keeps; else its count, never past 255. Its page, its movie
    // and its classic question all read this one.
    qint32 NbReponsesQuali();
    void SetNbReponses(qint32 Value) { FNbReponses = Value; }
    TTypeRepQuali RepQuali() const { return FRepQuali; }
    void SetRepQuali(TTypeRepQuali Value) { FRepQuali = Value; }
    bool IsMultiple() const { return FRepQuali != TTypeRepQuali::tqUneSeule; }

private:
    // The movie's settings and products, written whole at each generation.
    void EcritFichierParametres(const QString& Fichier);

    bool FObligatoire = false;
    QString FModeleFlash;
    std::unique_ptr<TLObjPropFlash> FPropFlash;
    qint32 FNbReponses = 0;
    TTypeRepQuali FRepQuali = TTypeRepQuali::tqUneSeule;
};
