#pragma once

class QObject;

// Deletes objects on later turns of the event loop, as many each turn as fit in a few
// milliseconds and in the order they were handed over. deleteLater() deletes every object handed
// over in one turn at once, which holds up the user-interface thread when hundreds of download
// windows end together. An object deleted meanwhile by someone else is skipped.
class SlicedDeleter {
public:
    static void deleteSoon(QObject* object);
    static constexpr long long kSliceMs = 8;

private:
    static void deleteSlice();
};
