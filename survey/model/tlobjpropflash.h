#pragma once
// The images of a question shown through a Flash player: one main image and
// detail images per answer, a background image and the player's geometry.
// Make objects with `New<T>()`.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

#include <memory>
#include <QString>

class TLObjPropFlash;

class TObjDetailFlash : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TObjDetailFlash"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TObjDetailFlash& source) { Image = source.Image; }

    QString Image;
};

class TLObjDetailFlash : public TTypedListWithStream<TObjDetailFlash>
{
public:
    QString ClassName() const override { return QStringLiteral("TLObjDetailFlash"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    using TTypedListWithStream::Add;
    TObjDetailFlash* Add();
    void Assign(const TLObjDetailFlash& source);
};

// The images of one answer.
class TObjPropFlash : public TObjectWithStream
{
public:
    explicit TObjPropFlash(TLObjPropFlash* AOwner = nullptr);
    QString ClassName() const override { return QStringLiteral("TObjPropFlash"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    // Keeps the label.
    void Init() override;
    // The main image as the source resolves it, the answer and the details;
    // not the label.
    void Assign(const TObjPropFlash& source);

    TLObjPropFlash* Owner() const { return FOwner; }
    // Resolved through the document of the list's element.
    QString ImagePrincipale() const;
    void SetImagePrincipale(const QString& value) { FImagePrincipale = value; }
    // The stored label, else the main image's name without folder and
    // extension.
    QString Libelle() const;
    void SetLibelle(const QString& value) { FLibelle = value; }
    TLObjDetailFlash& Details() { return *FDetails; }
    const TLObjDetailFlash& Details() const { return *FDetails; }

    qint32 Reponse = -1; // answer number

private:
    QString FLibelle;
    TLObjPropFlash* FOwner;
    std::unique_ptr<TLObjDetailFlash> FDetails;
    QString FImagePrincipale;
};

class TLObjPropFlash : public TTypedListWithStream<TObjPropFlash>
{
public:
    // Raises "Erreur TObjetDV attendu" for a holder that is not a survey
    // element; no holder is accepted.
    explicit TLObjPropFlash(TObject* AOwner = nullptr);
    QString ClassName() const override { return QStringLiteral("TLObjPropFlash"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;
    // Fields a shorter record lacks keep their defaults.
    void LoadFromStream(TStream& flx) override;
    void Init() override;

    using TTypedListWithStream::Add;
    TObjPropFlash* Add();
    // The items and the geometry; `UseDetails` stays.
    void Assign(const TLObjPropFlash& source);
    // Lines "answer=image"; a line whose name is not an integer gives an
    // item without answer or image.
    void AssignFromString(const QString& value);
    int IndexOfReponse(qint32 value) const;
    // The resolved main image of that answer; empty.
    QString IndexOfFichierFromRep(qint32 value) const;

    TObject* Owner() const { return FOwner; }

    QString ImageDeFond; // stored as given, not resolved
    bool UseDetails = false;
    qint32 WidthFlash = 0;
    qint32 HeightFlash = 0;
    qint32 MarginTop = 0;
    qint32 MarginBottom = 0;
    qint32 NbImageVisible = 3;
    double RapportLargeurHauteur = 1.0; // width / height of the images
    qint32 HauteurDetail = 0;
    qint32 HauteurMarge = 0;

private:
    TObject* FOwner;
};

inline const QString SErreurTObjetDVAttendu = QStringLiteral("Erreur TObjetDV attendu");
