#include "SampleCache.h"

#include <QCryptographicHash>
#include <QFile>

#include <canberra.h>

namespace {

void noteEnd(ca_context *, uint32_t id, int error, void *userdata)
{
    // libcanberra's thread: nothing but the one atomic store.
    static_cast<SampleCache::Outcome *>(userdata)->store(
        quint64(id) << 32 | quint64(static_cast<quint32>(error)), std::memory_order_release);
}

} // namespace

SampleCache *SampleCache::system()
{
    static const std::unique_ptr<SampleCache> cache = connect();
    return cache.get();
}

std::unique_ptr<SampleCache> SampleCache::connect()
{
    ca_context *context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS)
        return nullptr;
    // Only the pulse driver has a sample cache; the others would stream.
    if (ca_context_set_driver(context, "pulse") != CA_SUCCESS ||
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Tavimo", CA_PROP_APPLICATION_ID,
                                "tavimo", nullptr) != CA_SUCCESS ||
        ca_context_open(context) != CA_SUCCESS) {
        ca_context_destroy(context);
        return nullptr;
    }
    return std::unique_ptr<SampleCache>(new SampleCache(context));
}

SampleCache::~SampleCache()
{
    ca_context_destroy(context_);
}

ca_proplist *SampleCache::upload(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The cache is the server's, shared by every program: a name made from
    // the file's content never plays another program's sample by mistake.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return nullptr;
    const QByteArray name = "tavimo-" + hash.result().toHex().left(32);
    const QByteArray fileName = QFile::encodeName(path);

    ca_proplist *sample = nullptr;
    if (ca_proplist_create(&sample) != CA_SUCCESS)
        return nullptr;
    // "permanent" on every play as well: a server that dropped the sample
    // (restarted, say) gets it again at the next play.
    if (ca_proplist_sets(sample, CA_PROP_EVENT_ID, name.constData()) != CA_SUCCESS ||
        ca_proplist_sets(sample, CA_PROP_MEDIA_FILENAME, fileName.constData()) != CA_SUCCESS ||
        ca_proplist_sets(sample, CA_PROP_CANBERRA_CACHE_CONTROL, "permanent") != CA_SUCCESS ||
        ca_context_cache_full(context_, sample) != CA_SUCCESS) {
        ca_proplist_destroy(sample);
        return nullptr;
    }
    return sample;
}

quint32 SampleCache::play(ca_proplist *sample, Outcome &outcome)
{
    if (++lastId_ == 0)
        ++lastId_;
    if (ca_context_play_full(context_, lastId_, sample, noteEnd, &outcome) != CA_SUCCESS)
        return 0;
    return lastId_;
}

void SampleCache::cancel(quint32 id)
{
    ca_context_cancel(context_, id);
}

void SampleCache::release(ca_proplist *sample)
{
    ca_proplist_destroy(sample);
}

bool SampleCache::failed(const Outcome &outcome, quint32 id)
{
    const quint64 value = outcome.load(std::memory_order_acquire);
    const auto error = static_cast<qint32>(static_cast<quint32>(value));
    // Played to its end, or stopped on purpose: no failure.
    return quint32(value >> 32) == id && error != CA_SUCCESS && error != CA_ERROR_CANCELED;
}
