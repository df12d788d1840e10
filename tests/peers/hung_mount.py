#!/usr/bin/python3
"""FUSE folder whose files can never be opened, like a network mount that hangs.

usage: hung_mount.py MOUNTPOINT
Every name ending in ".png" is a regular file of 1000 bytes; opening one never
returns. Prints "ready" once mounted and "open PATH" for every open it holds.
End it with SIGKILL: the kernel then fails the held opens.
"""
import errno
import stat
import sys
import threading

from fusepy import FUSE, FuseOSError, Operations


class Hung(Operations):
    def init(self, path):
        print('ready', flush=True)

    def getattr(self, path, fh=None):
        if path == '/':
            return {'st_mode': stat.S_IFDIR | 0o755, 'st_nlink': 2}
        if path.endswith('.png'):
            return {'st_mode': stat.S_IFREG | 0o644, 'st_nlink': 1, 'st_size': 1000}
        raise FuseOSError(errno.ENOENT)

    def readdir(self, path, fh):
        return ['.', '..']

    def open(self, path, flags):
        print('open ' + path, flush=True)
        threading.Event().wait()


FUSE(Hung(), sys.argv[1], foreground=True, nothreads=False)
