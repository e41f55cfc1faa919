#pragma once
// Page elements of a mobile survey that name a file: a document the device
// shows, and a data grid read from a CSV file. The names travel with the
// document's files; the device alone opens them.
#include "survey/model/tobjetdv.h"

enum class TTypeHauteurUnite : quint8 { thuPixel = 0, thuLigne = 1 };

class TDVAttachedDocument : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVAttachedDocument, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    using TObjetDV::CopySource;
    // Only what every element shares, then the resolved name from a source of
    // the same class.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void setFieldInfo() override;
    void GetFichierAttached(TStringList& TSL) override;
    // Copies the file into Path without overwriting; the name follows only a
    // copy that succeeded.
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;

    // The name as entered.
    const QString& DocumentSaisi() const { return FDocument; }
    // A web address as written; any other name resolved by the document.
    virtual QString Document() const;
    void SetDocument(const QString& Value) { FDocument = Value; }

protected:
    QString FDocument;
};

class TDVGrilleCSV : public TDVAttachedDocument
{
public:
    DECLARE_CLASS_NAME(TDVGrilleCSV, TObjetDV)
    using TDVAttachedDocument::TDVAttachedDocument;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    using TDVAttachedDocument::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // Keeps the grid's element in step with the document.
    void Actualise(TInfoObjetDV& IODV) override;
    // Always resolved by the document, a web address included.
    QString Document() const override;

    qint32 Hauteur = 250;
    TTypeHauteurUnite UniteHauteur = TTypeHauteurUnite::thuPixel;
    qint32 Champ = -1;
    TObjetDV* QuestionRef = nullptr; // not owned
    // Recomputed from the reference (-1 for none).
    qint32 QuestionRefIdx();

private:
    qint32 FQuestionRefIdx = -1;
};
