#pragma once

#include "survey/Survey.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Hands chunks of the respondent block from the thread that inflates them to the threads that
// decode them, in a few buffers of bufferBytes used again and again: one more than the threads
// at most, each made only when no other is free, so that a block of one chunk takes one.
// work(slot, text, first, count) decodes a chunk; slot 0 is the inflating thread's, which
// decodes only where there are no other threads and what is left at the end.
class CChunkPipeline
{
public:
    using Work = std::function<void(size_t, const char *, size_t, size_t)>;

    CChunkPipeline(size_t workers, size_t bufferBytes, Work work)
        : m_work(std::move(work)), m_bufferBytes(bufferBytes), m_most(workers + 2)
    {
        for (size_t slot = 1; slot <= workers; ++slot) {
            try {
                m_threads.emplace_back(&CChunkPipeline::Run, this, slot);
            } catch (const std::system_error &) {
                break; // fewer threads; this one decodes the rest
            }
        }
    }

    ~CChunkPipeline()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.clear();
            m_stopping = true;
        }
        m_ready.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    CChunkPipeline(const CChunkPipeline &) = delete;
    CChunkPipeline &operator=(const CChunkPipeline &) = delete;

    // A free buffer, once a thread has given one back.
    char *Acquire()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_free.empty() && m_buffers.size() < m_most) {
            m_buffers.emplace_back(m_bufferBytes);
            return m_buffers.back().data();
        }
        m_freed.wait(lock, [this] { return !m_free.empty(); });
        char *buffer = m_free.back();
        m_free.pop_back();
        return buffer;
    }

    void Submit(char *buffer, size_t first, size_t count)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back({buffer, first, count});
        }
        if (m_threads.empty()) {
            std::unique_lock<std::mutex> lock(m_mutex);
            DecodeHere(lock);
        } else {
            m_ready.notify_one();
        }
    }

    // Decodes what waits, here and on the threads, and ends them.
    void Finish()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_jobs.empty())
            DecodeHere(lock);
        m_stopping = true;
        lock.unlock();
        m_ready.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    struct Job
    {
        char *buffer;
        size_t first, count;
    };

    void DecodeHere(std::unique_lock<std::mutex> &lock)
    {
        const Job job = m_jobs.front();
        m_jobs.pop_front();
        lock.unlock();
        m_work(0, job.buffer, job.first, job.count);
        lock.lock();
        m_free.push_back(job.buffer);
    }

    void Run(size_t slot)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_ready.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
            if (m_jobs.empty())
                return;
            const Job job = m_jobs.front();
            m_jobs.pop_front();
            lock.unlock();
            m_work(slot, job.buffer, job.first, job.count);
            lock.lock();
            m_free.push_back(job.buffer);
            m_freed.notify_one();
        }
    }

    Work m_work;
    const size_t m_bufferBytes, m_most;
    std::deque<CBigBuffer> m_buffers; // a deque: a buffer stays where it is as others are made
    std::vector<char *> m_free;
    std::deque<Job> m_jobs;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_ready, m_freed;
    bool m_stopping = false;
};
