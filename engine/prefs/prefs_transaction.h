#pragma once
// One operation of several writes (a sale: goods in, cash out) as one step of the profile: while
// a PrefsTransaction is alive, PlayerPrefs writes are held together and committed when it ends,
// so a crash or a kill keeps all of them or none. Reads inside see the writes. Transactions nest;
// the outermost end commits. Writes outside one are committed at once, as always.
namespace mordane
{

class PrefStore;

class PrefsTransaction
{
  public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  private:
    PrefStore* store_; // the store installed when it began; the app keeps it installed meanwhile
};

} // namespace mordane
